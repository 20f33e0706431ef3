#pragma once
// "Соответствие полей": the regions of the base ("Район из Базы") paired
// with the regions of an imported collection ("Район из Сборника"), or with
// its plain prices; "&Принять" fills the caller's map of base field names to
// collection field names. The caller reads Needed() first and shows the
// dialog only when it is true; Cancel means "cancel the import".

#include "regions/TFormMapFieldsBModel.h"

#include <QDialog>
#include <QMap>

#include <functional>

class QPushButton;
class QTreeWidget;
namespace dbf {
class Table;
}

class TFormMapFieldsB : public QDialog {
    Q_OBJECT
public:
    TFormMapFieldsB(QWidget* owner, dbf::Table& collection, dbf::Table& base, const QStringList* collectionExcluded,
                    const QStringList* baseExcluded, QMap<QString, QString>& result, const QString& baseCaption,
                    const QString& pairCaption, const QString& fromCaption);

    bool Needed() const { return m_model.Needed(); }
    // Cleared by "Принять для &Всех сборников этого типа".
    bool AskAgain() const { return m_model.AskAgain; }

    void AddButtonClick();
    void MapAllRayons();
    void ClearRowButtonClick();
    void ClearAllButtonClick();
    void AcceptButtonClick();
    void AcceptAllButtonClick();

    QTreeWidget* lvMap = nullptr;
    QTreeWidget* lvFrom = nullptr;
    QPushButton* ClearRowButton = nullptr;
    QPushButton* ClearAllButton = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* AcceptButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* AcceptAllButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs a handler; a failure is shown under the dialog's caption and the
    // dialog stays open.
    void guarded(const std::function<void()>& handler);
    // A message of the pairing, when there is one.
    void say(const QString& text);
    void takeSelection();
    void showModel();

    TFormMapFieldsBModel m_model;
    QMap<QString, QString>& m_result;
};
