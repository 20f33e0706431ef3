#pragma once
// The state of the main window's menus when they open: "&Правка",
// "Пр&оверка", "&Действия" and "Выпуск", the resource grid menu PopupMenu1
// and the norm list and contents menu PopupMenu2. Each is a rule table over
// one record of conditions read when the menu opens (MenuConditions); the
// rules are pure (MenuRules) and give, in order, what each item becomes
// (later entries win). Items the rules do not name keep their state. The
// window enables an item only when its command is wired, whatever the rule.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class TForm1;
class TForm1View;

struct MenuConditions {
    bool variant2 = false;
    bool tableOpen = false; // O_POZ_Table exists and is open
    qint64 rows = 0;
    bool treeLoaded = false;
    char node = 0;                     // kind letter of the selected contents node; 0: none
    bool nodeOrdinaryCategory = false; // a 'U' node among the first eighteen categories
    bool nodeUnderMaterials = false;   // its top ancestor is the materials category
    bool twoVariants = false;
    QString baseKind;         // base type code
    QString collectionLetter; // TIP of the current collection (1251)
    bool baseRegion = false;
    bool copyBuffer = false;
    bool contentsClipboard = false;
    bool ncs = false;
    bool transportField = false;
    bool gridProtocol = false;
    QString resursKod;           // column 0 of the selected resource row, trimmed
    QString positionKod;         // the current position's code, trimmed
    QString positionLetter;      // TIP of the positions table's current row (1251)
    bool positionStatus = false; // STATUS of that row is not empty
    QString predstavitel;        // the position's representative resource
    bool resursGridFocus = false;
    bool protocolWindowVisible = false;
    bool sootProtocolFiles = false; // protocol_soot_res.dbf and .ini in the base folder
    bool viewer1Visible = false, viewer1Open = false;
    bool viewer2Visible = false, viewer2Open = false;
    bool calcTekIndexVisible = true;
};

struct MenuItemState {
    QString name;
    std::optional<bool> enabled;
    std::optional<bool> visible;
    std::optional<QString> caption;
    std::optional<QString> hint; // the item's tooltip; empty: none
};

struct MenuStates {
    std::vector<MenuItemState> items; // in order; later entries win
    // The sub-items of "Добавить позицию в оглавление", rebuilt: caption and kind letter.
    std::optional<std::vector<std::pair<QString, char>>> addPosKinds;

    // The final state of one item after every entry (what the rules left).
    std::optional<bool> Enabled(const QString& name) const;
    std::optional<bool> Visible(const QString& name) const;
    std::optional<QString> Caption(const QString& name) const;
    std::optional<QString> Hint(const QString& name) const;
};

namespace MenuRules {
// `items` are the names of the menu's own items (for "every item").
MenuStates Edit1(const MenuConditions& c);
MenuStates Check1(const MenuConditions& c);
MenuStates Action1(const MenuConditions& c, const QStringList& actionItems);
MenuStates PopupMenu1(const MenuConditions& c, const QStringList& items);
MenuStates PopupMenu2(const MenuConditions& c, const QStringList& items);
// The eleven node kinds of the sub-items of "Добавить позицию в оглавление".
const std::vector<std::pair<QString, char>>& AddPosKinds();
} // namespace MenuRules

class TForm1MenuState {
public:
    TForm1MenuState(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // The conditions as they stand; the representative resource is looked up
    // only when asked (PopupMenu2).
    MenuConditions Collect(bool withPredstavitel = false) const;
    // The states given to the window (captions, enabling, showing).
    void Apply(const MenuStates& states);

    void Edit1Click();
    void Check1Click();
    void Action1Click(const QStringList& actionItems);
    void PopupMenu1Popup(const QStringList& items);
    // Answers the sub-items of "Добавить позицию в оглавление" for the window
    // to rebuild (NodeChars follows them).
    MenuStates PopupMenu2Popup(const QStringList& items);

private:
    TForm1& m_form;
    TForm1View& m_view;
};
