#pragma once
// The most-recently-used configurations (4), kept in the settings file
// under "Recent File List/File1".."File4" as the Windows program did.
#include <QStringList>

namespace qelgui {

class RecentFiles {
public:
  static constexpr int kSize = 4;
  RecentFiles();
  const QStringList& List() const { return files_; }
  void Add(const QString& path);
  void Remove(const QString& path);

private:
  void Save() const;
  QStringList files_;
};

} // namespace qelgui
