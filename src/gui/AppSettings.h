#pragma once
// The Qt side of the settings file shared with the core (organisation
// "Veltrane Electric"; QEL_SETTINGS_FILE names another file).
#include <QSettings>
#include <memory>

#include "platform/Settings.h"

namespace qelgui {

inline std::unique_ptr<QSettings> OpenSettings() {
  return std::make_unique<QSettings>(QString::fromStdString(qel::DefaultSettingsPath()),
                                     QSettings::IniFormat);
}

} // namespace qelgui
