#pragma once
// A live cabinet page that also edits part of the configuration through a
// core model (`Model`: Load, Changed, Apply, Cancel). The model is reloaded
// from the record when the page shows and on view updates unless it holds
// changes; changes are dropped when the page is left; the Apply and Cancel
// buttons follow the model's change flag; the frame asks before leaving a
// page with changes.
#include <QPushButton>
#include <type_traits>

#include "GuiText.h"
#include "config/Document.h"
#include "pages/LiveDevicePage.h"

namespace qelgui {

template <class Model> class LiveEditingPage : public LiveDevicePage {
public:
  void OnActivate() override {
    LiveDevicePage::OnActivate();
    Reload();
  }
  void OnDeactivate() override {
    LiveDevicePage::OnDeactivate();
    edits_.Cancel();
  }
  // A view update (another page applied, a file opened) shows the record,
  // unless the values are being edited here.
  void OnDocumentUpdate() override {
    if (!edits_.Changed()) Reload();
  }
  bool HasUnappliedEdits() const override { return edits_.Changed(); }
  bool ApplyEdits() override {
    Apply();
    return true;
  }
  void DiscardEdits() override { Cancel(); }

  const Model& Edits() const { return edits_; }

protected:
  LiveEditingPage(CMainFrame& frame, int number, LivePanelKind kind, unsigned title)
      : LiveDevicePage(frame, number, kind, title) {
    edits_.Load(Doc().Record());
  }

  // Builds the Apply and Cancel buttons ("cmd<command>") in `parent`; the
  // page places them.
  void MakeApplyCancel(QWidget* parent, int applyCommand, int cancelCommand) {
    apply_ = new QPushButton(Tr(qel::res::kVtApply), parent);
    apply_->setObjectName(QStringLiteral("cmd%1").arg(applyCommand));
    cancel_ = new QPushButton(Tr(qel::res::kVtCancel), parent);
    cancel_->setObjectName(QStringLiteral("cmd%1").arg(cancelCommand));
    connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
  }
  QPushButton* ApplyButton() const { return apply_; }
  QPushButton* CancelButton() const { return cancel_; }

  // The model's values into the page's fields.
  virtual void ShowValues() = 0;
  // After an apply; `differs` when the record was changed by it.
  virtual void Applied(bool differs) { (void)differs; }

  // The values and the state of Apply and Cancel.
  void Show() {
    ShowValues();
    apply_->setEnabled(edits_.Changed());
    cancel_->setEnabled(edits_.Changed());
  }

  Model edits_;

private:
  void Reload() {
    edits_.Load(Doc().Record());
    Show();
  }
  void Apply() {
    bool differs = true;
    if constexpr (std::is_void_v<decltype(edits_.Apply(Doc().Record()))>)
      edits_.Apply(Doc().Record());
    else
      differs = edits_.Apply(Doc().Record());
    Show();
    Doc().SetModifiedFlag(true);
    Doc().UpdateAllViews();
    Applied(differs);
  }
  void Cancel() {
    edits_.Cancel();
    Show();
    Doc().UpdateAllViews();
  }

  QPushButton* apply_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

} // namespace qelgui
