#pragma once
// Base of the two readings pages (meter, electrical values): a title, the
// page's fields in a form, a hint, "Parc de lampes" and "Calculer" (greyed
// when their page is not built) and the history buttons. Calculate hands
// the page's readings to the consumption page.
#include "pages/Page.h"

class QFormLayout;
class QVBoxLayout;

namespace qelgui {

class CCalculCons;

class ReadingsPage : public Page {
  Q_OBJECT
public:
  void OnActivate() override;
  // The calculate command: the readings to the consumption page.
  virtual void OnCalculate() = 0;

protected:
  ReadingsPage(CMainFrame& frame, int number, unsigned title);

  // Where the page puts its fields.
  QFormLayout* Form() const { return form_; }
  // Ends the page: the hint, the lamp-set and calculate buttons
  // ("cmd<command>"), then the history buttons.
  void AddCommands(const QString& hint, int lampsCommand, int calculateCommand);
  // Shows the consumption page; null when it was not shown.
  CCalculCons* ShowConsumptionPage();

private:
  QVBoxLayout* column_ = nullptr;
  QFormLayout* form_ = nullptr;
  QPushButton* lamps_ = nullptr;
  QPushButton* calculate_ = nullptr;
};

} // namespace qelgui
