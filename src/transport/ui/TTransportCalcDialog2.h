#pragma once
// "Транспортная калькуляция": the header of a calculation (number, name,
// region, representative code, cargo class) for the book, which writes it.
// A new calculation is proposed the first free number; "Принять" refuses a
// number another calculation of the chosen region has, and a representative
// code that is not a material of the base. "..." picks the representative and
// reads its cargo class.

#include "transport/TransportCalcBook.h"

#include "transport/ui/TransportDialog.h"

class QComboBox;
class ResursChooser;
class QLineEdit;
class QPushButton;

class TTransportCalcDialog2 : public TransportDialog {
    Q_OBJECT
public:
    struct Rayon {
        QString RAYON, RAYON_X, name;
    };

    // resources picks the representative.
    TTransportCalcDialog2(const TransportCalcBook& book, ResursChooser& resources, QWidget* owner = nullptr);

    // mode: 1 edit, 2 add, 3 paste; id: the book's current calculation.
    void SetParams(int mode, const KtrHeader& header, const QList<Rayon>& rayons, const QByteArray& id);
    KtrHeader GetParams() const;

    void FormActivate();
    void SetEnabledOk();
    void OkButton1Click();
    void SelectResursButton1Click();

    QLineEdit* NumberEdit1 = nullptr;
    QLineEdit* NameEdit1 = nullptr;
    QLineEdit* RepKodEdit1 = nullptr;
    QPushButton* SelectResursButton1 = nullptr;
    QComboBox* RayonComboBox1 = nullptr;
    QLineEdit* ClassGruzaEdit1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const TransportCalcBook& m_book;
    ResursChooser& m_resources;
    QList<Rayon> m_rayons;
    QString m_rayon, m_rayonX;
    QByteArray m_id;
    int m_mode = TransportCalcBook::Add;
    bool m_activated = false;
};
