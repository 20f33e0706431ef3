#pragma once
// The generic modal choice list: a caption and a list of texts; at each
// showing the first item is selected, then the first equal to the preset
// text, or the first whose key is the preset key, when there is one. Enter, a
// double click or "Принять" closes it with OK; Esc or "Отменить" cancels;
// "Справка" does nothing.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class TListBoxDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TListBoxDialog1(QWidget* owner = nullptr);

    void SetCaption(const QString& caption);
    void SetItems(const QStringList& items);
    void SetItemsAndCaption(const QStringList& items, const QString& preselected);
    // Keys parallel to the items and the key of the item to select (empty:
    // the first item).
    void SetKeys(const QStringList& keys, const QString& key);
    // The chosen row, -1 when none.
    int GetItemIndex() const;

    QListWidget* ListBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr; // does nothing

protected:
    void showEvent(QShowEvent* event) override;

private:
    void select();

    QString m_preselected;
    QStringList m_keys;
    QString m_defaultKey;
};
