#pragma once
// TProchieResursDialog1, "Прочие ресурсы": the other resources of one enlarged
// norm, a tab per kind (materials, machines, equipment; labour is held but
// shown on none), and the choice of materials to become price-forming. The
// dialog writes nothing: it closes with 6 (mrYes) and hands the chosen codes
// and consumptions back; any other result chose nothing.
//
// The popup "Сделать ресурс ценообразующим..." is there only when the list
// was given with the flag 1. The dialog also carries the table operations of
// UKRUP\prochie.dbf; through it a rewrite of a position is a command of its
// own (write guard, undo step under the dialog's caption).

#include "attributes/TProchieResurs.h"
#include "edits/ProchieResursChooser.h"

#include <QDialog>

#include <vector>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTableWidget;
class MainWindowState;
class TForm1;

class TProchieResursDialog1 : public QDialog {
    Q_OBJECT
public:
    using stResurs = TProchieResurs::stResurs;
    static constexpr int mrYes = 6;

    TProchieResursDialog1(TForm1& form, QWidget* owner = nullptr);
    ~TProchieResursDialog1() override;

    // Copies the list; the popup only when `popup` is 1.
    void SetResursList(const std::vector<stResurs>& list, int popup);
    void SetProchieResurs(const std::vector<stResurs>& list, int /*mode*/, int allowEdit)
    {
        SetResursList(list, allowEdit);
    }
    // The records chosen to become price-forming (code and consumption).
    void GetCenaObrazList(std::vector<stResurs>& list) const { list = m_chosen; }
    void GetCenaObrazResurs(std::vector<stResurs>& list) const { GetCenaObrazList(list); }

    // The table operations; the rewrite and the removal as commands.
    bool LoadProchieResurs(const PositionKey& key, std::vector<stResurs>& list) const
    {
        return m_table.LoadProchieResurs(key, list);
    }
    bool StoreProchieResurs(const PositionKey& key, const std::vector<stResurs>& list);
    bool DeleteProchieResurs(const PositionKey& key, const stResurs& resurs);

    // The handlers a person reaches through the window.
    void FormActivate();
    void FillGrid();
    void ShowName();
    void PopupMenu1Popup();
    void MakeCenaObrazItem1Click();
    void HelpButton1Click();

    QTabBar* TabControl1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* MakeCenaObrazItem1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitNameColumn();
    bool run(const std::function<bool()>& command);

    TForm1& m_form;
    MainWindowState& m_state;
    TProchieResurs m_table;
    std::vector<stResurs> m_list;
    std::vector<stResurs> m_chosen;
    bool m_activated = false;
};

// The dialog as the editing commands' ProchieResursChooser.
class ProchieResursDialogs : public ProchieResursChooser {
public:
    ProchieResursDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}
    bool ChooseCenaObraz(const std::vector<TProchieResurs::stResurs>& list, bool allowEdit,
                         std::vector<TProchieResurs::stResurs>& chosen) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
