#pragma once
// The extended resource book window's work without its widgets: its own
// instance of the book, the two orders, the searches by norm and resource
// code, the go-to row, the in-place edits (each one undo step named
// "Расширенный справочник ресурсов") and the settings of section
// ExtendedBookResursDialog (SortIndex, FindKodNorma, FindKodRes).

#include "core/WDbfFile.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class TForm1;

class ExtendedBookResursModel {
public:
    enum class Opened { Yes, Missing, Empty };

    explicit ExtendedBookResursModel(TForm1& form) : m_form(form) {}
    ~ExtendedBookResursModel();
    ExtendedBookResursModel(const ExtendedBookResursModel&) = delete;
    ExtendedBookResursModel& operator=(const ExtendedBookResursModel&) = delete;

    void SetBaseParams(const QString& baseFolder, const QString& baseType, const QString& iniFile);
    // The row to stand on once opened: the norm's row of the resource with
    // that ID_RES.
    void SetGotoResurs(const PositionKey& norm, const PositionKey& resurs, const QByteArray& idRes)
    {
        m_goto = {norm.tip, norm.sbor, norm.tabl, norm.poz, resurs.tip, resurs.sbor, resurs.tabl, resurs.poz, idRes};
    }

    // Opens the book, reads the settings (an empty book reads none) and
    // stands on the go-to row, else on the first.
    Opened Open();
    dbf::Table* Table() const { return m_table.get(); }

    bool SortByResurs() const { return m_byResurs; }
    void SetSort(bool byResurs);
    QString FindKodNorma, FindKodRes;

    // The nearest row at or after the typed code; the order stays.
    void FindKod(const QString& text, bool byResurs);

    // The display codes of the current row's norm and resource.
    QString NormCode() const;
    QString ResursCode() const;

    bool SetSrcRes(const QString& text);
    bool SetAltRes(const QString& text);
    bool SetName(const QString& text);
    bool SetKei(const QByteArray& kei);

    // Closes the book and writes the settings.
    void Close();

private:
    bool edit(const std::function<void(dbf::Table&)>& write);

    TForm1& m_form;
    QString m_baseFolder, m_baseType = QStringLiteral(" "), m_iniFile;
    QList<QByteArray> m_goto;
    WDbfFile::TablePtr m_table;
    bool m_byResurs = false;
};
