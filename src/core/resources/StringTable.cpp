// The French texts of the program, by resource number. Entries are grouped
// by subsystem; the table is sorted once, on first use, for a binary search.
#include <algorithm>
#include <iterator>
#include <vector>

#include "resources/Strings.h"
#include "text/Cp1252.h"

namespace qel {
namespace {

// Pairs a resource number with its text. Both members are plain values, so copying the whole table
// into the sorted vector costs one pass. The text pointers refer to string literals with static
// storage, so every pointer LoadString hands out stays valid for the whole run of the program.
struct Entry {
  // The key for both the sort and the binary search. kTable does not enforce uniqueness; a
  // repeated number is tolerated by the lookup and reported by DuplicateStringIds.
  unsigned id;
  // NUL-terminated UTF-8 bytes. Some texts hold printf conversions (%s, %d, %.0f) that the caller
  // fills. The simulation header lines (134 to 141) already end in "\r\n", so they are written
  // without an added line end.
  const char* text;
};

// Written in subsystem order, not numeric order: 1008 comes after 209, and 61457 sits before
// 29000. The array therefore cannot be binary-searched as it stands, and SortedTable sorts a copy
// of it. Adjacent string literals are joined at compile time, so entry 100 is one text even though
// it is written in two pieces.
constexpr Entry kTable[] = {
    // Application: about text and title
    {100, "QEL - outil de configuration et de maintenance du régulateur d'éclairage "
          "public Kavro.\nVeltrane Electric"},
    {128, "Éclairage public QEL"},
    // Simulation export header (each line ends the file's header line)
    {134, "Configuration : %s\r\n"},
    {135, "Enregistrée le : %s\r\n"},
    {136, "Simulation du : %s\r\n"},
    {137, "Au : %s\r\n"},
    {138, "Identification du coffret : %s\r\n"},
    {139, "Remarque : %s\r\n"},
    {140, "Commune : %s\r\n"},
    {141, "Fichier de configuration : %s\r\n"},
    {142, "Nuit\tAllumage\tDébut réduit\tFin réduit\t"},
    {143, "Extinction\tProgramme\tStatut"},
    {209, "Résultats de la simulation : %s"},
    // Live status texts
    {1008, "Présente"},
    {1009, "Absente"},
    {1011, "Pas de liaison"},
    {1012, "Activée"},
    {1013, "Désactivée"},
    {1066, "Non disponible"},
    {1073, "COFFRET EN SERVICE"},
    {1074, "Temporisations du coffret"},
    {1075, "Mesures du coffret en direct"},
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
    // Schedules and energy
    {21000, "Chaque mois doit être affecté à un cycle : cochez au moins un cycle pour "
            "chaque mois."},
    {21001, "Le nom du cycle ne peut pas être vide."},
    {21002, "Le nom du programme ne peut pas être vide."},
    {21003, "tous les ans"},
    {21004, "Le programme « %s » a été modifié. Voulez-vous enregistrer les modifications ?"},
    {21005, "Programme sélectionné : %s"},
    {21006, "Programme du contacteur externe : %s"},
    {21007, "Propriétés du cycle"},
    {21008, "Coffret connecté : la date, l'heure et le fuseau peuvent être envoyés."},
    {21009, "Aucun coffret connecté."},
    {21010, "Le fichier des prix des lampes %s est introuvable ou illisible."},
    {21011, "Le fichier des prix des lampes %s est incomplet ou mal formé (ligne %d) : "
            "chaque ligne doit donner une puissance et un prix."},
    {21012, "Impossible d'écrire le fichier des prix des lampes %s : il doit déjà exister "
            "et être accessible en écriture."},
    {21013, "Le fichier des types de lampes %s est introuvable ou illisible."},
    {21014, "Le fichier des types de lampes %s est mal formé à la ligne %d."},
    {21015, "Impossible de créer le fichier de simulation %s."},
    {21016, "Erreur d'écriture du fichier de simulation %s."},
    {21020, "Nuit"},
    {21021, "Allumage"},
    {21022, "Début réduit"},
    {21023, "Fin réduit"},
    {21024, "Extinction"},
    {21025, "Programme"},
    {21026, "Statut"},
    // Modbus driver
    {22000, "Adresse du driver incorrecte : « %s »."},
    {22001, "Configuration de ligne incorrecte : %d champs au lieu de 7 (série) ou 11 (modem)."},
    {22002, "Port COM incorrect dans la configuration de ligne."},
    {22003, "Vitesse incorrecte dans la configuration de ligne."},
    {22004, "Parité incorrecte (E, O ou N attendu)."},
    {22005, "Taille des données incorrecte : le protocole Modbus RTU exige 8 bits de données."},
    {22006, "Nombre de bits de stop incorrect (1 ou 2)."},
    {22007, "Délai de réponse incorrect (0 à 60000 ms)."},
    {22008, "Silence de fin de trame incorrect (AUTO ou 0 à 10000 ms)."},
    {22009, "Action modem incorrecte (OPEN ou CLOSE attendu)."},
    {22010, "Numéro de téléphone incorrect (chiffres, espaces et + * # - . P T W seulement)."},
    {22011, "Contrôle de flux incorrect (NONE, RTC ou RTS-CTS attendu)."},
    {22012, "Nom de modem incorrect."},
    {22013, "Configuration de ligne trop longue ou absente."},
    {22020, "Configuration de ligne refusée : la ligne n'est pas une ligne série."},
    {22021, "Aucun périphérique n'est associé au port COM%d."},
    {22022, "Le port série %s n'a pas pu être ouvert (%s : %s)."},
    {22023, "Connexion TCP à %s:%d impossible : %s"},
    {22024, "La ligne n'est pas ouverte."},
    {22025, "Envoi impossible sur la ligne."},
    {22026, "Requête refusée : paramètres hors des limites du protocole Modbus."},
    {22027, "Numéro d'esclave %d hors de 1..247."},
    {22040, "Pas de réponse (délai dépassé)."},
    {22041, "Erreur de lecture sur la ligne."},
    {22042, "Réponse tronquée ou trop longue."},
    {22043, "Réponse reçue avec un CRC faux."},
    {22044, "Connexion TCP fermée par l'équipement."},
    {22045, "En-tête Modbus TCP incorrect."},
    {22046, "Aucune requête en attente de réponse."},
    {22047, "Réponse de l'esclave %d au lieu de %d."},
    {22048, "L'équipement a répondu par l'exception %d."},
    {22049, "Réponse incohérente (longueurs)."},
    {22050, "Réponse qui ne correspond pas à la requête."},
    {22051, "La communication modem a été coupée (NO CARRIER)."},
    {22060, "Le modem « %s » ne répond pas."},
    {22061, "Le modem a refusé la commande %s (%s)."},
    {22062, "Pas de connexion au %s : délai dépassé."},
    {22063, "Pas de connexion au %s : %s."},
    // Application shell
    {23000, "Impossible de copier la liste des communes %s vers %s : la recherche de "
            "communes ne sera pas disponible."},
    {23001, "Le programme ne peut pas démarrer : %s"},
    {23002, "%s%s - %s"},
    {23003, "La configuration %s a été modifiée. Voulez-vous enregistrer les modifications ?"},
    {23004, "Les modifications de cette page n'ont pas été appliquées. Voulez-vous les "
            "appliquer avant de la quitter ?"},
    {23005, "Seuls les fichiers de configuration .qel peuvent être déposés sur la fenêtre."},
    {23006, "La configuration n'a pas été enregistrée : %s"},
    {23007, "Le fichier %s n'existe plus ; il est retiré de la liste des fichiers récents."},
    {23010, "&Fichier"},
    {23011, "&Nouveau"},
    {23012, "&Ouvrir..."},
    {23013, "&Enregistrer"},
    {23014, "Enregistrer &sous..."},
    {23015, "&Imprimer la configuration..."},
    {23016, "Imprimer la configuration en &PDF..."},
    {23017, "Imprimer un fichier &texte..."},
    {23018, "&Quitter"},
    {23019, "&%d %s"},
    {23020, "&Connexion"},
    {23021, "Liaison avec le coffret non disponible"},
    {23022, "&Utilisateurs"},
    {23023, "&Ajouter un utilisateur..."},
    {23024, "&Supprimer un utilisateur..."},
    {23025, "&Changer le mot de passe..."},
    {23026, "&Pages"},
    {23027, "Page &précédente"},
    {23028, "Page &suivante"},
    {23029, "&Vue principale"},
    {23030, "&Accueil de la configuration"},
    {23031, "&Aide"},
    {23032, "À &propos de QEL..."},
    {23033, "Enregistrer le &rapport de configuration..."},
    {23034, "À propos de QEL"},
    {23050, "< Précédent"},
    {23051, "Suivant >"},
    {23052, "Configuration"},
    {23053, "Paramétrage du coffret"},
    {23054, "Téléchargement"},
    {23055, "Consommation"},
    {23056, "Éclairage public - système QEL"},
    {23060, "Aucun coffret en service"},
    {23061, "Connectez-vous à un coffret par le menu Connexion."},
    {23062, "Vous pouvez préparer une configuration hors ligne."},
    {23063, "Coffret en service"},
    {23064, "Le coffret connecté répond et régule l'éclairage."},
    {23065, "Les mesures du coffret sont mises à jour en continu."},
    {23066, "Utilisateur : %s (%s)"},
    {23100, "Accueil de la configuration"},
    {23101, "Présent"},
    {23110, "Identification du coffret :"},
    {23111, "Nom kavro :"},
    {23112, "Remarque :"},
    {23113, "Commune :"},
    {23114, "Département :"},
    {23115, "Latitude :"},
    {23116, "Longitude :"},
    {23117, "Puissance totale :"},
    {23118, "Cycles du coffret utilisés :"},
    {23119, "Programmes spéciaux utilisés :"},
    {23120, "Programmes du contacteur utilisés :"},
    {23121, "Mode de fonctionnement :"},
    {23122, "Mode optionnel :"},
    {23123, "Option :"},
    {23124, "Mode du contacteur :"},
    {23125, "Option du coffret :"},
    {23126, "Enregistrée le :"},
    {23127, "Configuration :"},
    {23128, "Lampes installées :"},
    {23129, "Identification"},
    {23130, "Site"},
    {23131, "Programmation"},
    {23132, "Options"},
    {23133, "État du coffret"},
    {23140, "Localisation"},
    {23141, "Cycles du coffret"},
    {23142, "Cycles du contacteur externe"},
    {23143, "Périodes du coffret"},
    {23144, "Périodes du contacteur externe"},
    {23145, "Simulation"},
    {23146, "Vue principale"},
    {23150, "Aucun coffret en service"},
    {23151, "La configuration affichée est celle du fichier."},
    {23152, "Connectez un coffret pour l'envoyer ou la relire."},
    {23153, "Hors ligne"},
    {23154, "Coffret en service"},
    {23155, "Le coffret connecté répond."},
    {23156, "La configuration peut être envoyée au coffret."},
    {23157, "En ligne"},
    {23200, "Identification"},
    {23201, "Nom d'utilisateur :"},
    {23202, "Mot de passe :"},
    {23203, "Ajouter un utilisateur"},
    {23204, "Niveau :"},
    {23205, "Supprimer un utilisateur"},
    {23206, "Changer le mot de passe"},
    {23207, "Ancien mot de passe :"},
    {23208, "Nouveau mot de passe :"},
    {23209, "Confirmation :"},
    {23210, "Utilisateur :"},
    {23211, "Aucun compte ne peut être supprimé."},
    {23212, "Identifiez-vous pour utiliser l'outil de configuration QEL."},
    {23300, "Coffret : %s - %s"},
    {23301, "IDENTIFICATION"},
    {23302, "Identification du coffret :"},
    {23303, "Remarque :"},
    {23304, "Commune :"},
    {23305, "Département :"},
    {23306, "Latitude Nord :"},
    {23307, "Latitude Sud :"},
    {23308, "Longitude Est :"},
    {23309, "Longitude Ouest :"},
    {23310, "TENSIONS ET RÉGLAGES"},
    {23311, "Tension réduite 1 :"},
    {23312, "Tension réduite 2 :"},
    {23313, "Réglages TDC 4 à 6 :"},
    {23314, "Réglages TDC 1 à 3 :"},
    {23315, "Réglages TDC 7 à 9 :"},
    {23316, "OPTIONS"},
    {23317, "oui"},
    {23318, "non"},
    {23319, "Contacteur externe utilisé :"},
    {23320, "Mode du contacteur externe :"},
    {23321, "PUISSANCES"},
    {23322, "Puissances des unités :"},
    {23323, "CYCLES DU COFFRET"},
    {23324, "Cycle %d :"},
    {23325, "en service"},
    {23326, "hors service"},
    {23327, "Mois :"},
    {23328, "Jours du programme principal :"},
    {23329, "Jours du programme de week-end :"},
    {23330, "Programme principal :"},
    {23331, "Programme de week-end :"},
    {23332, "Décalage d'allumage :"},
    {23333, "Début du réduit :"},
    {23334, "Durée du réduit :"},
    {23335, "Décalage d'extinction :"},
    {23336, "PROGRAMMES SPÉCIAUX"},
    {23337, "Programme spécial %d :"},
    {23338, "Dates :"},
    {23339, "CONTACTEUR EXTERNE"},
    {23340, "Périodes :"},
    {23341, "Programme du contacteur %d :"},
    {23342, "aucune"},
    {23400, "Aucune imprimante n'est disponible : installez-en une ou imprimez en PDF."},
    {23401, "Impression terminée."},
    {23402, "Le fichier %s ne peut pas être lu."},
    {23403, "- %d -"},
    {23404, "Fichiers texte (*.txt);;Tous les fichiers (*)"},
    {23405, "Impossible d'écrire le rapport de configuration %s."},
    {23406, "Documents PDF (*.pdf)"},
    {23407, "Le fichier %s est vide : il n'y a rien à imprimer."},
    {23408, "L'impression n'a pas pu être lancée."},
    {23409, "Le rapport de configuration a été enregistré dans %s."},
    // Link, device search and transfers
    {24000, "Aucune armoire ne communique : établissez d'abord la connexion."},
    {24001, "Numéro de téléphone incorrect : 12 caractères au plus, chiffres, *, #, + et les "
            "lettres P, T, W seulement."},
    // Logbook download and export
    {25000, "ECLAIRAGE PUBLIC SYSTEME QEL - JOURNAL DE BORD"},
    {25001, "Fichier journal de bord : "},
    {25002, "Date de transfert du journal : "},
    {25003, "Identification du coffret : "},
    {25004, "Commune : "},
    {25005, "Département : "},
    {25006, "Latitude : "},
    {25007, "Longitude : "},
    {25008, "N"},
    {25009, "S"},
    {25010, "O"},
    {25011, "E"},
    {25012, "Remarque : "},
    {25020, "Date"},
    {25021, "Tension moy. Ph1 (V)"},
    {25022, "Tension moy. Ph2 (V)"},
    {25023, "Tension moy. Ph3 (V)"},
    {25024, "Courant moy. Ph1 (A)"},
    {25025, "Courant moy. Ph2 (A)"},
    {25026, "Courant moy. Ph3 (A)"},
    {25027, "Cos phi moy. Ph1"},
    {25028, "Cos phi moy. Ph2"},
    {25029, "Cos phi moy. Ph3"},
    {25030, "Puissance moy. Ph1 (kW)"},
    {25031, "Puissance moy. Ph2 (kW)"},
    {25032, "Puissance moy. Ph3 (kW)"},
    {25033, "Énergie active Ph1 (kWh)"},
    {25034, "Énergie active Ph2 (kWh)"},
    {25035, "Énergie active Ph3 (kWh)"},
    {25036, "Énergie réactive Ph1 (kvarh)"},
    {25037, "Énergie réactive Ph2 (kvarh)"},
    {25038, "Énergie réactive Ph3 (kvarh)"},
    {25039, "Tension max. Ph1 (V)"},
    {25040, "Tension max. Ph2 (V)"},
    {25041, "Tension max. Ph3 (V)"},
    {25042, "Durée d'éclairage (h)"},
    {25043, "Durée en régime nominal (h)"},
    {25044, "Durée en régime réduit (h)"},
    {25045, "Heures de fonctionnement (h)"},
    {25050, "Le coffret ne communique pas : le journal de bord ne peut pas être "
            "téléchargé. Connectez-vous à un coffret puis recommencez."},
    {25051, "Impossible de créer le fichier %s."},
    {25052, "Le journal de bord a été enregistré dans le fichier"},
    {25053, "et les événements exceptionnels dans le fichier"},
    {25054, "(transfert terminé)."},
    {25055, "Erreur d'écriture du fichier %s : le journal de bord exporté est incomplet."},
    {25056, "Fichiers texte (*.txt)"},
    {25057, "txt"},
    {26000, "Liaison &série directe"},
    {26001, "&Port série..."},
    {26002, "Adresse &IP..."},
    {26003, "Paramètres du &modem..."},
    {26004, "&Appeler un coffret par modem..."},
    {26005, "&Connecter"},
    {26006, "&Liste des équipements..."},
    {26007, "Connexions &récentes"},
    {26008, "(aucune connexion récente)"},
    {26010, "Coffret trouvé"},
    {26011, "Un coffret a été trouvé sur la ligne série. Que voulez-vous faire ?"},
    {26012, "Se connecter à ce coffret"},
    {26013, "Afficher la liste et continuer la recherche"},
    {26014, "Arrêter la recherche"},
    {26020, "Liste des équipements"},
    {26021, "Recherche en cours :"},
    {26022, "Coffrets trouvés :"},
    {26023, "Se connecter"},
    {26024, "Arrêter la recherche"},
    {26025, "Se déconnecter"},
    {26026, "Connexion directe"},
    {26027, "Numéro d'esclave :"},
    {26030, "Adresse IP du coffret"},
    {26031, "Adresse IP :"},
    {26032, "Adresse IP incorrecte : entrez quatre nombres de 0 à 255 séparés par des points "
            "(par exemple 192.168.1.100)."},
    {26040, "Paramètres du modem"},
    {26041, "Port :"},
    {26042, "Vitesse (bauds) :"},
    {26043, "Parité"},
    {26044, "Paire"},
    {26045, "Aucune"},
    {26046, "Impaire"},
    {26047, "Bits de données :"},
    {26048, "Bits de stop :"},
    {26049, "Contrôle de flux"},
    {26050, "Modems disponibles :"},
    {26060, "Appel d'un coffret par modem"},
    {26061, "Numéro de téléphone :"},
    {26062, "Appeler"},
    {26063, "Numérotation en cours, veuillez patienter..."},
    {26064, "Le coffret n'a pas répondu : la liaison repasse en série."},
    {26070, "Liaison série"},
    {26071, "Port :"},
    {26072, "Périphérique : %s (réglage Ligne/COM%d)"},
    {26080, "Coffret : %s - Régime : %s - Cycle : %d"},
    {26090, "qel : --ip : adresse attendue sous la forme a.b.c.d[:PORT], pas « %s »."},
    {26091, "Utilisation : qel [--ip a.b.c.d[:PORT]] [FICHIER.qel]\n"
            "              qel --screenshots DOSSIER [FICHIER.qel]"},
    {61457, "COFFRET EN ATTENTE"},

    // Location page and municipality search (27000..27199)
    // -- end of site strings --

    // Cycles, contactor cycles and operating periods pages (27200..27499)
    // -- end of schedule strings --

    // Download page, cabinet clock dialog, live panel, logbook viewer (28000..28199)
    // -- end of download strings --

    // Parametrisation, bypass, TDC, voltage test and communication pages (28200..28499)
    // -- end of devices strings --

    // Simulation and simulation results pages (29000..29199)
    {29000, "Simulation du fonctionnement : %s"},
    {29001,
     "Chaque nuit de la période est calculée à partir du coucher et du lever du soleil sur le "
     "site, des cycles et des périodes de la configuration ouverte. Rien n'est envoyé au coffret."},
    {29003, "Configuration :"},
    {29004, "Enregistrée le :"},
    {29005, "Identification du coffret :"},
    {29006, "Nom Kavro :"},
    {29007, "Commune :"},
    {29008, "Remarque :"},
    {29009, "Période simulée"},
    {29010, "Du :"},
    {29011, "Au :"},
    {29012, "Lancer la simulation"},
    {29013, "Accueil configuration"},
    {29014, "Avancement :"},
    {29015, "La date de fin précède la date de début : rien ne sera simulé."},
    {29016, "%d nuits à simuler."},
    {29020, "Heures d'allumage :"},
    {29021, "Heures de nuit réduite :"},
    {29022, "Nouvelle simulation"},
    {29023, "Exporter en CSV..."},
    {29024, "Fichier de simulation : %s"},
    {29025, "Impossible d'écrire le fichier %s."},
    {29026, "Le tableau de la simulation a été exporté dans %s."},
    {29027, "Fichiers CSV (*.csv)"},
    {29028, "simulation.csv"},
    {29029, "Aucune simulation pour l'instant : choisissez la période sur la page de simulation."},
    {29040, "Coucher du soleil"},
    {29041, "Lever du soleil"},
    {29042, "Éclairage"},
    {29043, "Nuit réduite"},
    {29044, "Heure"},
    // -- end of simulation strings --

    // Lamp set, method, consumption, prices and readings pages (29200..29499)
    // -- end of energy strings --

    // Faults found on hostile input (30000..30099)
    // -- end of faults strings --

    // Installation, serial devices of the machine, file encodings (30200..30299)
    // -- end of install strings --

    // Guide and accessibility (30300..30399)
    {30300, "&Guide d'utilisation"},
    {30301, "Guide d'utilisation de QEL"},
    {30302, "Le guide d'utilisation est introuvable : il devrait se trouver dans %s."},
    {30303, "Sommaire"},
    {30304, "< Précédent"},
    {30305, "Suivant >"},
    {30306, "Texte du guide"},
    {30307, "Nuits simulées"},
    // -- end of guide strings --

};

// Builds the sorted copy on the first call. A function-local static is initialised exactly once,
// and since C++11 that is thread-safe, so concurrent first calls from several threads still build
// one vector. The returned reference stays valid until program exit, and every later call costs
// only the guard check.
const std::vector<Entry>& SortedTable() {
  static const std::vector<Entry> sorted = [] {
    // The copy is needed because kTable is constexpr and cannot be reordered in place.
    std::vector<Entry> v(std::begin(kTable), std::end(kTable));
    // stable_sort keeps the written order among equal numbers. For a repeated number, the entry
    // written first in kTable therefore comes first in the vector, and Find returns that one,
    // because lower_bound stops at the start of an equal run. If 23050 were written twice, the
    // earlier text would be the one shown.
    std::stable_sort(v.begin(), v.end(),
                     [](const Entry& a, const Entry& b) { return a.id < b.id; });
    return v;
  }();
  return sorted;
}

// Binary search over the sorted copy, taking O(log n) comparisons. Returns a pointer into the
// static vector, or nullptr when the number has no entry. The first call pays for building the
// table.
const Entry* Find(unsigned id) {
  const auto& table = SortedTable();
  // The comparator takes (element, searched value), as lower_bound requires, and the result is the
  // first entry whose id is not below `id`. Searching 22030 skips 22027 and lands on 22040; that
  // id differs, so the number is reported absent.
  const auto it = std::lower_bound(table.begin(), table.end(), id,
                                   [](const Entry& e, unsigned v) { return e.id < v; });
  // Both tests are needed. A number above the largest one, for instance 70000 against 61457,
  // leaves the iterator at end(), which must not be dereferenced. A number that falls between two
  // entries lands on a different id.
  return (it != table.end() && it->id == id) ? &*it : nullptr;
}

} // namespace

// Never returns null: an unknown number yields an empty literal, so the result can go straight
// into printf or a std::string. The same result can also come from a number whose text is empty,
// and only HasString tells the two apart.
const char* LoadString(unsigned id) {
  const Entry* e = Find(id);
  // Either pointer has static storage, so the caller must not free it and may keep it.
  return e ? e->text : "";
}

// Converts through Utf8ToCp1252 on every call; nothing is cached, so a caller in a loop pays the
// conversion each time.
std::string LoadStringAnsi(unsigned id) { return Utf8ToCp1252(LoadString(id)); }

// Separates a number with no entry from one whose text is empty, which LoadString cannot do.
bool HasString(unsigned id) { return Find(id) != nullptr; }

// Lists each resource number that the table holds more than once, in ascending order and with each
// number named once. An empty result means every lookup is unambiguous.
std::vector<unsigned> DuplicateStringIds() {
  std::vector<unsigned> dups;
  // Because the vector is sorted by id, equal numbers sit next to each other, so a single pass
  // comparing each entry with the one before it finds every repeat.
  const auto& table = SortedTable();
  // The loop starts at 1, so an empty or one-entry table runs no iteration. For the ids 5, 5, 5,
  // 7, 7, the pairs give 5 (pushed), 5 (skipped, since back() is already 5), then 5/7 (unequal),
  // then 7 (pushed), and the result is [5, 7].
  for (size_t i = 1; i < table.size(); ++i)
    if (table[i].id == table[i - 1].id &&
        (dups.empty() || dups.back() != table[i].id))
      dups.push_back(table[i].id);
  return dups;
}

} // namespace qel
