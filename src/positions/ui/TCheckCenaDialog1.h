#pragma once
// "Выбор файлов": the eleven price files of a base with a tick each
// ("<label> Z_POZ_C.dbf"), in the places c, e, g, l, m, o, p, x, z, t, u.
// Each showing rebuilds the list and reads the ticks from section CheckTable
// of the settings file, one key a call; closing with OK writes them back, a
// cancel writes nothing. Without a settings file the ticks are those given by
// SetChecked. The caller reads the ticks after OK.

#include <QDialog>

#include <array>

class QListWidget;
class QMenu;
class QAction;
class QPushButton;

class TCheckCenaDialog1 : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPlaces = 11;

    explicit TCheckCenaDialog1(QWidget* owner = nullptr);

    void SetIniFileName(const QString& path) { m_iniFile = path; }
    void SetChecked(const std::array<bool, kPlaces>& checked);
    std::array<bool, kPlaces> GetChecked() const;

    // The list emptied and filled again, the ticks read from the settings.
    void FormActivate();
    void SelectAllItem1Click() { SetAll(true); }
    void UnselectItem1Click() { SetAll(false); }
    // The help has no text yet.
    void HelpButton1Click() {}

    void done(int result) override;

    QListWidget* CheckListBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* SelectAllItem1 = nullptr;
    QAction* UnselectItem1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void AddFileItem(const QString& label, const QString& key, int place);
    void SetAll(bool checked);

    QString m_iniFile;
    std::array<bool, kPlaces> m_given{};
};
