#pragma once
// Start-up and shut-down of the application `qel`.
//
//   qel [FICHIER.qel]                   the application
//   qel --screenshots DOSSIER [F.qel]   every page and dialog as PNG files
namespace qelgui {

int RunQel(int argc, char** argv);

} // namespace qelgui
