#pragma once
// TSostavRabotDialog1, "Состав работ": the work composition of one position,
// read-only, the same text the copy, the checks and the reports get
// (TSostavRabot). Every showing reads it again.

#include "attributes/TSostavRabot.h"
#include "domain/PositionKey.h"

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class OpenBase;

class TSostavRabotDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TSostavRabotDialog1(OpenBase& base, QWidget* owner = nullptr);

    bool OpenTables(dbf::Table* sostav, const QString& baseType) { return m_reader.OpenTables(sostav, baseType); }
    // The position: key parts as stored and the printable code.
    void SetPosition(const PositionKey& key, const QString& kod);
    QString GetSostavText() { return m_reader.GetSostavText(); }
    // The same text under the name the position's work composition asks by.
    QString GetSostavRabot() { return GetSostavText(); }
    void ShowSostav();

    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* CloseButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TSostavRabot m_reader;
};
