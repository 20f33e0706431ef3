#pragma once
// "Диапазон кодов перевозки": the first and last code of a range and its
// kind. "Принять" closes only when both codes split for the base kind; keys
// typed into the codes are those of the position editor's code boxes.

#include "transport/TipPerevozki.h"

#include "transport/ui/TransportDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TTipDiapasonPerevozkiDialog1 : public TransportDialog {
    Q_OBJECT
public:
    explicit TTipDiapasonPerevozkiDialog1(const TipPerevozki& table, QWidget* owner = nullptr);

    void SetParams(const QString& from, const QString& to, int kind);
    // As split by the last successful check.
    TipPerevozki::Range GetParams() const { return m_range; }

    bool CheckDiapason();
    void OkButton1Click();

    QLineEdit* KodOtEdit1 = nullptr;
    QLineEdit* KodDoEdit1 = nullptr;
    QComboBox* VidNormaComboBox1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const TipPerevozki& m_table;
    TipPerevozki::Range m_range;
};
