// The French texts of the program, by resource number. Keep the table
// sorted by number: lookups are a binary search.
#include <algorithm>
#include <iterator>

#include "resources/Strings.h"
#include "text/Cp1252.h"

namespace qel {
namespace {

struct Entry {
  unsigned id;
  const char* text;
};

constexpr Entry kTable[] = {
    // Configuration document
    {20000, "Sans titre"},
    {20001, "Mode 1"},
    {20002, "Mode 2"},
    {20003, "Mode 3"},
    {20004, "Cycle %d"},
    {20005, "WE/%s"},
    {20006, "Programme %d"},
    {20010, "Impossible d'ouvrir la configuration : le fichier .qel ou son "
            "compagnon .qid est introuvable ou illisible."},
    {20011, "Impossible d'enregistrer la configuration : vérifiez que le dossier "
            "est accessible en écriture et que le disque n'est pas plein."},
    {20012, "Configurations QEL (*.qel)"},
    {20013, "Le fichier d'identification %s, compagnon de la configuration, est "
            "introuvable."},
    {20014, "%s est un dossier, pas un fichier de configuration."},
    {20015, "Le fichier %s ne peut pas être lu (droits d'accès ?)."},
    {20016, "Le fichier %s est vide : ce n'est pas une configuration."},
    // Accounts
    {20100, "Superviseur"},
    {20101, "Opérateur"},
    {20102, "Technicien"},
    {20103, "Le fichier des comptes password.txt est absent ou illisible. Le "
            "compte Superviseur a été créé avec son mot de passe d'origine."},
    {20104, "Nom d'utilisateur ou mot de passe incorrect."},
    {20105, "Le nom d'utilisateur ne peut pas être vide."},
    {20106, "Ce nom d'utilisateur existe déjà."},
    {20107, "L'ancien mot de passe est incorrect."},
    {20108, "La confirmation ne correspond pas au nouveau mot de passe."},
    {20109, "Le fichier des comptes illisible a été conservé sous le nom %s."},
    {20110, "Impossible d'enregistrer les comptes dans %s."},
    // Data folder
    {20200, "Impossible de préparer le dossier de données %s : %s"},
};

const Entry* Find(unsigned id) {
  const auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                                   [](const Entry& e, unsigned v) { return e.id < v; });
  return (it != std::end(kTable) && it->id == id) ? it : nullptr;
}

} // namespace

const char* LoadString(unsigned id) {
  const Entry* e = Find(id);
  return e ? e->text : "";
}

std::string LoadStringAnsi(unsigned id) { return Utf8ToCp1252(LoadString(id)); }

bool HasString(unsigned id) { return Find(id) != nullptr; }

} // namespace qel
