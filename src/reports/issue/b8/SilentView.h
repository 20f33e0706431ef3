/*
 * Lets code written for the main window run with no window at all, by answering each call with a
 * fixed value. The classes hold no state, so calls may come in any order and one object can serve
 * several users: BasePricer gives the same view to the controls, the installation and the opening.
 * The navigator and the collection chooser go to the opening as its ports.
 */
#pragma once
// The main window's view of a program that has no window: every control is
// absent, nothing is shown, every question answers "none"; and the ports of
// the views and the collection choice the opening of a base is handed, which
// do nothing.

#include "contents/BookViews.h"
#include "ground/TForm1View.h"
#include "openbase/BaseChoosers.h"
#include "openbase/Navigator.h"

namespace b8 {

// What is set is not remembered: after setChecked(name, true), isChecked still answers false, and
// after setText the text is still empty. Code that keeps its state in controls and reads it back
// will not work over this view.
class SilentView final : public TForm1View {
public:
    QString caption() const override { return {}; }
    void setCaption(const QString&) override {}
    void setStatusText(int, const QString&) override {}
    void setEnabled(const QString&, bool) override {}
    void setVisible(const QString&, bool) override {}
    bool isDown(const QString&) const override { return false; }
    int width(const QString&) const override { return 0; }
    int height(const QString&) const override { return 0; }
    int left(const QString&) const override { return 0; }
    void setWidth(const QString&, int) override {}
    void setHeight(const QString&, int) override {}
    void setTop(const QString&, int) override {}
    int columnCount(const QString&) const override { return 0; }
    QString columnTitle(const QString&, int) const override { return {}; }
    int columnWidth(const QString&, int) const override { return 0; }
    bool columnVisible(const QString&, int) const override { return false; }
    void setColumnWidth(const QString&, int, int) override {}
    void cutRows(const QString&, int) override {}
    QString currentRowText(const QString&, int) const override { return {}; }
    int activePage(const QString&) const override { return 0; }
    QString text(const QString&) const override { return {}; }
    // The handler is dropped, so nothing passes exceptions on to it. The caller has to catch them
    // itself, as BasePricer::Price does with CcExc.
    void installExceptionHook(std::function<void(std::exception_ptr)>) override {}
    void closeSplash() override {}
    void setActivePage(const QString&, int) override {}
    void setText(const QString&, const QString&) override {}
    void setChecked(const QString&, bool) override {}
    bool isChecked(const QString&) const override { return false; }
    void refresh() override {}
    QString hint(const QString&) const override { return {}; }
    void setHint(const QString&, const QString&) override {}
    void setColors(const QString&, unsigned, unsigned) override {}
    bool setFocus(const QString&) override { return false; }
    bool hasFocus(const QString&) const override { return false; }
    // Here -1 means no item, since 0 would name the first one.
    int itemIndex(const QString&) const override { return -1; }
    void setItemIndex(const QString&, int) override {}
    void setAlign(const QString&, Align) override {}
    void setColumnTitle(const QString&, int, const QString&) override {}
    int rowCount(const QString&) const override { return 0; }
    void setRowCount(const QString&, int) override {}
    QString cellText(const QString&, int, int) const override { return {}; }
    void setCellText(const QString&, int, int, const QString&) override {}
    // Row 0 is answered although rowCount is 0; reading it through cellText gives an empty text,
    // not an error.
    int currentRow(const QString&) const override { return 0; }
    void setCurrentRow(const QString&, int) override {}
    QStringList comboItems(const QString&) const override { return {}; }
    void setComboItems(const QString&, const QStringList&) override {}
    bool isShown(const QString&) const override { return false; }
};

// Calls to go to a code or to set a bookmark end here without effect, so the caller cannot rely on
// a changed position afterwards.
class SilentNavigator final : public Navigator {
public:
    // Answers 1 whatever is passed, without looking at the argument.
    int ShowSbornikPositions(const QString&) override { return 1; }
    void GotoKod(const QString&, int) override {}
    void GotoKodInKniga(const QString&) override {}
    void GotoKodInKniga1(const QString&) override {}
    void MakeBookmark() override {}
};

// No collection is chosen: the program opens its base without the choice.
class SilentSbornikChooser final : public SbornikChooser {
public:
    int SelectSbornikDialog() override { return -1; }
    void LoadSborniki() override {}
    // Answers 0 for whatever collection is named, unlike the dialog above with its -1.
    int SelectSbornik(const QByteArray&, const QByteArray&) override { return 0; }
};

} // namespace b8
