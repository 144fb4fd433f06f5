#pragma once
// Start-up and shut-down of the application `qel`.
//
//   qel [--ip a.b.c.d[:PORT]] [F.qel]   the application (connected by IP)
//   qel --screenshots DOSSIER [F.qel]   every page and dialog as PNG files
namespace qelgui {

int RunQel(int argc, char** argv);

} // namespace qelgui
