#pragma once
// "Выбор ресурса": the resources of the open base (positions whose letter is
// one of the offered ones or "А"), one line each with its display code and
// name, narrowed as the user types the start of a code.

#include "edits/PositionEditorServices.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class TForm1;

class TResursDialog1 : public QDialog {
    Q_OBJECT
public:
    TResursDialog1(TForm1& form, QWidget* owner);

    void SetParams(const ResursDialogParams& params);
    // The display code of the chosen line; empty when none.
    QString GetSelectedKod() const;

    QLineEdit* SearchEdit1 = nullptr;
    QListWidget* ResursListBox1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill();
    void ApplySearch(const QString& text);

    TForm1& m_form;
    ResursDialogParams m_params;
};
