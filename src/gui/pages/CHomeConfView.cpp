/*
 * Shows a read-only summary of the configuration record, buttons leading to other pages and a live
 * device-state panel. The constructor creates every summary label and files it in fields_ under a
 * name. OnDocumentUpdate looks each label up by that name and sets its text from
 * qel::BuildHomeSummary. OnActivate enables only the navigation buttons whose target page is
 * built, then starts the timer. The timer calls RefreshDeviceState every kStatePeriodMs until
 * OnDeactivate stops it.
 */
#include "pages/CHomeConfView.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Accessibility.h"
#include "CMainFrame.h"
#include "GuiText.h"
#include "pages/PageRegistry.h"
#include "pages/StateImages.h"

namespace qelgui {

namespace {

constexpr int kStatePeriodMs = 500;

// Navigation button command -> page shown.
constexpr std::pair<int, int> kButtons[] = {{2004, 6},  {2005, 10}, {2006, 9}, {2007, 12},
                                            {2008, 11}, {2009, 13}, {2010, 1}};

// Label resource by offset from the first home label; for example L(19) is kHomeLabelFirst + 19,
// used as the site group title.
unsigned L(int offset) {
  return qel::res::kHomeLabelFirst + static_cast<unsigned>(offset);
}

} // namespace

CHomeConfView::CHomeConfView(CMainFrame& frame) : Page(frame, qel::kHomePage) {
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;

  auto* site = new QGroupBox(Tr(L(19)), this);
  auto* siteForm = new QFormLayout(site);
  AddField(siteForm, L(0), "cabinetId");
  AddField(siteForm, L(1), "deviceName");
  AddField(siteForm, L(2), "siteNote");
  AddField(siteForm, L(3), "commune");
  AddField(siteForm, L(4), "departement");
  AddField(siteForm, L(5), "latitude");
  AddField(siteForm, L(6), "longitude");
  AddField(siteForm, L(7), "totalPower");
  AddField(siteForm, L(17), "configName");
  AddField(siteForm, L(16), "savedAt");
  columns->addWidget(site);

  auto* prog = new QGroupBox(Tr(L(21)), this);
  auto* progForm = new QFormLayout(prog);
  AddField(progForm, L(8), "cycleCount");
  AddField(progForm, L(9), "specialCount");
  AddField(progForm, L(10), "contactorCount");
  AddField(progForm, L(11), "modeText");
  // This row's caption is itself a summary field, so both of its labels are created by hand rather
  // than through AddField, and OnDocumentUpdate sets both texts.
  fields_["contactorLabel"] = new QLabel(prog);
  fields_["contactorLabel"]->setObjectName(QStringLiteral("contactorLabel"));
  fields_["externalContactor"] = new QLabel(prog);
  fields_["externalContactor"]->setObjectName(QStringLiteral("externalContactor"));
  progForm->addRow(fields_["contactorLabel"], fields_["externalContactor"]);
  AddField(progForm, L(12), "modeOption");
  AddField(progForm, L(13), "option1");
  AddField(progForm, L(14), "contactorMode");
  AddField(progForm, L(15), "optionByte");
  // The lamp list is capped at 70 pixels high; OnDocumentUpdate rebuilds it whole.
  lamps_ = new QListWidget(prog);
  lamps_->setObjectName(QStringLiteral("lamps"));
  lamps_->setAccessibleName(AccessibleText(Tr(L(18))));
  lamps_->setMaximumHeight(70);
  progForm->addRow(Tr(L(18)), lamps_);
  columns->addWidget(prog);
  layout->addLayout(columns);

  auto* stateBox = new QGroupBox(Tr(L(23)), this);
  auto* stateGrid = new QGridLayout(stateBox);
  stateImage_ = new QLabel(stateBox);
  stateImage_->setObjectName(QStringLiteral("stateImage"));
  stateGrid->addWidget(stateImage_, 0, 0, 2, 1);
  // Four state texts sit in a 2x2 block to the right of the image, which spans two rows: i = 0, 1
  // go to row 0, columns 1 and 2; i = 2, 3 go to row 1.
  for (int i = 0; i < 4; ++i) {
    state_[i] = new QLabel(stateBox);
    state_[i]->setObjectName(QStringLiteral("state%1").arg(i));
    stateGrid->addWidget(state_[i], i / 2, 1 + i % 2);
  }
  stateGrid->setColumnStretch(1, 1);
  layout->addWidget(stateBox);

  auto* nav = new QGridLayout;
  int i = 0;
  for (const auto& [command, page] : kButtons) {
    auto* b = new QPushButton(Tr(qel::res::kHomeButtonFirst + static_cast<unsigned>(i)), this);
    b->setObjectName(QStringLiteral("cmd%1").arg(command));
    // A plain copy of the page, so the lambda can capture it by value.
    const int target = page;
    connect(b, &QPushButton::clicked, this, [this, target] { Frame().ShowPage(target, true); });
    // Four buttons per row; the fifth button (i = 4) starts row 1 at column 0.
    nav->addWidget(b, i / 4, i % 4);
    ++i;
  }
  layout->addLayout(nav);
  layout->addWidget(HistoryButtons());

  timer_.setInterval(kStatePeriodMs);
  connect(&timer_, &QTimer::timeout, this, &CHomeConfView::RefreshDeviceState);
  // Fills the state panel once so it is not blank; the timer itself starts only in OnActivate.
  RefreshDeviceState();
}

// Creates a selectable value label inside the form's group box and files it under name. A repeated
// name would replace the earlier map entry.
QLabel* CHomeConfView::AddField(QFormLayout* form, unsigned label, const char* name) {
  auto* value = new QLabel(form->parentWidget());
  value->setObjectName(QLatin1String(name));
  value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form->addRow(Tr(label), value);
  fields_[QLatin1String(name)] = value;
  return value;
}

// Returns null for an unknown name; unlike operator[], it inserts nothing.
QLabel* CHomeConfView::Field(const QString& name) const {
  const auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : it->second;
}

void CHomeConfView::OnDocumentUpdate() {
  qel::CEclairagePublicDoc& doc = Doc();
  // exchange(false) reads and clears the flag in one step, so each request repaints the frame
  // once.
  if (doc.needsRepaint.exchange(false)) Frame().update();
  const qel::HomeSummary s = qel::BuildHomeSummary(doc.Record(), Frame().Lamps());
  // Each name here must have been filed by the constructor, because fields_[...] below would
  // otherwise insert a null label and dereference it. All 20 names are filed there.
  const std::pair<const char*, const std::string*> texts[] = {
      {"cabinetId", &s.cabinetId},
      {"deviceName", &s.deviceName},
      {"siteNote", &s.siteNote},
      {"commune", &s.commune},
      {"departement", &s.departement},
      {"latitude", &s.latitude},
      {"longitude", &s.longitude},
      {"totalPower", &s.totalPower},
      {"configName", &s.configName},
      {"savedAt", &s.savedAt},
      {"cycleCount", &s.cycleCount},
      {"specialCount", &s.specialCount},
      {"contactorCount", &s.contactorCount},
      {"modeText", &s.modeText},
      {"contactorLabel", &s.contactorLabel},
      {"externalContactor", &s.externalContactor},
      {"modeOption", &s.modeOption},
      {"option1", &s.option1},
      {"contactorMode", &s.contactorMode},
      {"optionByte", &s.optionByte},
  };
  for (const auto& [name, text] : texts)
    fields_[QLatin1String(name)]->setText(FromUtf8(*text));
  lamps_->clear();
  for (const std::string& lamp : s.lamps)
    lamps_->addItem(FromUtf8(lamp));
  // The first lamp is selected only when the summary lists at least one.
  if (lamps_->count() > 0) lamps_->setCurrentRow(0);
}

void CHomeConfView::OnActivate() {
  Page::OnActivate();
  // A button whose page is not built stays visible but disabled; a button not found by its object
  // name is skipped.
  for (const auto& [command, page] : kButtons)
    if (auto* b = findChild<QPushButton*>(QStringLiteral("cmd%1").arg(command)))
      b->setEnabled(IsPageBuilt(page));
  // Refreshes at once so the panel is current before the first timer tick, 500 ms later.
  RefreshDeviceState();
  timer_.start();
}

void CHomeConfView::OnDeactivate() {
  timer_.stop();
}

void CHomeConfView::RefreshDeviceState() {
  // Reads the device state atomically, then maps it to four texts and one image, drawn at size 40.
  const qel::HomeDeviceState d = qel::HomeDeviceStateDisplay(Doc().deviceState.load());
  for (int i = 0; i < 4; ++i)
    state_[i]->setText(FromUtf8(d.texts[i]));
  stateImage_->setPixmap(StateImage(d.image, 40));
}

} // namespace qelgui
