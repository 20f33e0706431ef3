#pragma once
// The norms that use one resource, by collection type: "Строит." (5),
// "Ремонт." (6), "Монтаж." (7) and "Прочие" (every other type). A tool
// window beside the main window, shown again for each resource; its lists
// come from the window's where-used index each time it is shown and
// whenever the index is rebuilt, dropped or its base closed (empty lists
// while there is none), so it never queries an index that is gone.

#include "domain/PositionKey.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTabWidget;
class QTableWidget;
class QTimer;
class TForm1;
class TNormRes;

class TResursStatisticDialog1 final : public QDialog {
public:
    // jump: the code of a norm chosen from a list, with the resource's code.
    using Jump = std::function<void(const QString& norm, const QString& resource)>;
    TResursStatisticDialog1(TForm1& form, Jump jump, QWidget* parent = nullptr);

    // The resource (TIP, SBOR, TABL, POZ as the positions table stores them)
    // and the tab to open: 0 "Строит.", 1 "Ремонт.", 2 "Монтаж.", else "Прочие".
    void SetResurs(const PositionKey& resource, int tab);
    // The lists read again from the window's current index.
    void Fill();
    void GotoItem1Click();

    QTabWidget* PageControl1;
    QTableWidget* StroitelJobStringGrid1;
    QTableWidget* RemontJobStringGrid1;
    QTableWidget* MontagJobStringGrid1;
    QTableWidget* OthersJobStringGrid1;
    QMenu* PopupMenu1;
    QAction* GotoItem1;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTableWidget* grid(int tab) const;
    QString selectedCode() const;
    void fillGrid(QTableWidget* grid, const std::vector<PositionKey>& norms);

    TForm1& m_form;
    Jump m_jump;
    PositionKey m_resource;
    int m_tab = 0;
    QString m_lastCode;
    // The index the lists came from, empty for none. Held weakly: a new index
    // made where a dropped one stood is another index all the same.
    std::weak_ptr<const TNormRes> m_shown;
    bool m_fromIndex = false;
    bool indexChanged() const;
    QTimer* m_watch;
};
