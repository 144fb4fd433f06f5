// qelctl commune: the municipalities whose name begins with a text, as the
// location page lists them, with their coordinates.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "Command.h"
#include "app/CommunesFile.h"
#include "platform/DataFolder.h"
#include "text/Cp1252.h"
#include "views/CSearch.h"
#include "views/CommuneResult.h"

namespace {

// The plain copy of the list that the search reads, removed with the object.
class PlainCopy {
public:
  // Creates a unique empty file in TMPDIR, or /tmp when TMPDIR is unset or empty. The path is
  // recorded before copying, so the destructor removes the file even when the copy fails.
  bool Make(std::string* error) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qelctl-communes-XXXXXX";
    // mkstemp replaces the XXXXXX in place, so it needs the string's writable buffer.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
      *error = "impossible de créer un fichier temporaire dans " + pattern + ".";
      return false;
    }
    ::close(fd);
    path_ = pattern;
    const std::string source = qel::ExistingDataPath(qel::kCommunesSourceName);
    switch (qel::CopyCommunesFile(source, path_, error)) {
    case qel::CommunesCopy::Copied:
      return true;
    case qel::CommunesCopy::SourceMissing:
      *error = "liste des communes introuvable : " + source + ".";
      return false;
    case qel::CommunesCopy::Failed:
      // In this case CopyCommunesFile has already filled in the error.
      return false;
    }
    return false;
  }
  ~PlainCopy() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove(path_, ec);
  }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

int RunCommune(const qelctl::Args& args) {
  // The value of --data is not counted as the search text.
  const auto texts = qelctl::Positionals(args, {"--data"});
  if (texts.size() != 1 || texts[0].empty())
    return qelctl::Fail("indiquez le début du nom de la commune (par exemple « besan »).", 2);
  if (const std::string* data = qelctl::OptionValue(args, "--data")) qel::SetDataFolder(*data);
  // The list is searched in CP1252, so text that does not fit CP1252 cannot match any name and is
  // refused with status 2.
  if (!qel::FitsCp1252(texts[0]))
    return qelctl::Fail(
        "« " + texts[0] + " » contient des caractères absents des noms de communes.", 2);

  PlainCopy copy;
  std::string error;
  if (!copy.Make(&error)) return qelctl::Fail(error);
  qel::CSearch search(copy.Path());
  if (!search.IsOpen())
    return qelctl::Fail("lecture de la liste des communes impossible : " + search.Error() + ".");
  search.Search(qel::Utf8ToCp1252(texts[0]));
  if (search.GetSize() == 0)
    return qelctl::Fail("aucune commune ne commence par « " + texts[0] + " ».");
  // Each match prints as its name converted back to UTF-8, then latitude and longitude, separated
  // by tabs.
  for (const qel::CLine& line : search.Results()) {
    const qel::CommuneResult r = qel::CommuneResult::FromLine(line);
    std::printf("%s\t%s\t%s\n", qel::Cp1252ToUtf8(r.listText).c_str(), r.LatitudeText().c_str(),
                r.LongitudeText().c_str());
  }
  return 0;
}

const qelctl::CommandRegistration kCommune{
    {"commune", "commune TEXTE [--data DOSSIER]",
     "communes dont le nom commence par TEXTE (casse et accents indifférents), avec leurs "
     "coordonnées",
     RunCommune}};

} // namespace
