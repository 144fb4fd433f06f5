/*
 * Builds the energy screens for screenshots by driving the real pages. Each function shows the
 * needed page on the frame and fills it with example values. It then either returns a dialog built
 * from that page's model, or runs the calculation and returns a picture of the whole window.
 */
#include "pages/EnergyScreenshots.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include "CMainFrame.h"
#include "dialogs/CDlgLampe.h"
#include "dialogs/CDlgPrixLampe.h"
#include "energy/LampPrices.h"
#include "pages/CChoixMethodeCalcul.h"
#include "pages/CRelevCompteur.h"
#include "pages/CRelevParamElec.h"
#include "pages/InfoFoyers.h"
#include "platform/DataFolder.h"

namespace qelgui {

std::unique_ptr<QWidget> EnergyLampDialog(CMainFrame& frame) {
  frame.ShowPage(kLampSetPage, true);
  auto* page = dynamic_cast<InfoFoyers*>(frame.FindPage(kLampSetPage));
  // A negative selected type falls back to type 0, which is also the index used into the names
  // below.
  const int type = page ? std::max(0, page->Model().selectedType) : 0;
  const std::vector<std::string> names =
      page ? page->Model().TypeNames() : std::vector<std::string>{};
  // Without a lamp-set page or without type names, the dialog gets an empty title and an empty
  // power list.
  auto dlg = std::make_unique<CDlgLampe>(
      names.empty() ? QString() : QString::fromStdString(names[static_cast<size_t>(type)]),
      page ? page->Model().RatedPowers(type) : std::vector<int>{}, &frame);
  // The example count is 24 lamps.
  dlg->CountBox()->setValue(24);
  return dlg;
}

std::unique_ptr<QWidget> EnergyPriceDialog(CMainFrame& frame) {
  // Read only: the screenshots never write the price file.
  return std::make_unique<CDlgPrixLampe>(qel::ExistingDataPath(qel::kLampPricesFile), std::string(),
                                         &frame);
}

std::unique_ptr<QWidget> EnergyCalculatedPage(CMainFrame& frame, int fromPage) {
  frame.ShowPage(fromPage, true);
  if (auto* lamps = dynamic_cast<InfoFoyers*>(frame.FindPage(fromPage))) {
    // A line of type 0, 125 W and 12 lamps is added when there are fewer than two lines, so a page
    // that had one line shows two.
    if (lamps->Model().Lines().size() < 2) lamps->AddLamp(0, 125, 12);
    lamps->OnCalculate();
  } else if (auto* meter = dynamic_cast<CRelevCompteur*>(frame.FindPage(fromPage))) {
    // The example figures are typed as text with a decimal comma, the way a user would enter them.
    meter->PowerEdit()->setText(QStringLiteral("12,5"));
    meter->OnCalculate();
  } else if (auto* readings = dynamic_cast<CRelevParamElec*>(frame.FindPage(fromPage))) {
    readings->Field(2583)->setText(QStringLiteral("230"));
    readings->Field(2582)->setText(QStringLiteral("10"));
    readings->Field(1006)->setText(QStringLiteral("0,9"));
    readings->OnCalculate();
  }
  // Pending events are processed before the grab, so the page shown by the calculation has been
  // laid out and painted.
  QApplication::processEvents();
  auto picture = std::make_unique<QLabel>();
  // The picture is the whole main window, and the label is fixed to the grabbed pixmap's size.
  const QPixmap shot = frame.grab();
  picture->setPixmap(shot);
  picture->setFixedSize(shot.size());
  return picture;
}

} // namespace qelgui
