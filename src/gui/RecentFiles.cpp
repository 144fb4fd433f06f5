/*
 * Keeps up to kSize configuration paths, most recent first, loaded from the settings at
 * construction and rewritten after each change.
 */
#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

#include "AppSettings.h"

namespace qelgui {

namespace {
const QString kGroup = QStringLiteral("Recent File List");
}

RecentFiles::RecentFiles() {
  auto s = OpenSettings();
  s->beginGroup(kGroup);
  for (int i = 1; i <= kSize; ++i) {
    const QString f = s->value(QStringLiteral("File%1").arg(i)).toString();
    // Empty and repeated entries are skipped, so the list may be shorter than kSize.
    if (!f.isEmpty() && !files_.contains(f)) files_.append(f);
  }
}

void RecentFiles::Add(const QString& path) {
  const QString abs = QFileInfo(path).absoluteFilePath();
  files_.removeAll(abs);
  files_.prepend(abs);
  // A path already listed moves to the front; a fifth distinct path drops the oldest one.
  while (files_.size() > kSize)
    files_.removeLast();
  Save();
}

void RecentFiles::Remove(const QString& path) {
  files_.removeAll(QFileInfo(path).absoluteFilePath());
  Save();
}

void RecentFiles::Save() const {
  auto s = OpenSettings();
  s->beginGroup(kGroup);
  for (int i = 1; i <= kSize; ++i) {
    if (i <= files_.size())
      s->setValue(QStringLiteral("File%1").arg(i), files_[i - 1]);
    else
      s->remove(QStringLiteral("File%1").arg(i));
  }
}

} // namespace qelgui
