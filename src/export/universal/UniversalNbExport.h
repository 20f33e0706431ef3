#pragma once
// The five exports of a whole base to the universal tagged format, one file
// per export and one record kind per file: unit rates, ГЭСН norms,
// resources, resource prices and machine prices. Each turns the record of
// the current position (nbexport::TBaseNbExport) into one record of its
// kind. The file is written under a temporary name and takes its place only
// at CloseOutput; an exporter destroyed without it leaves no file.

#include "export/nbexport/TBaseNbExport.h"
#include "export/universal/GenericNormRecords.h"

#include <QSaveFile>

#include <memory>

namespace universal {

class TUniversalNbExportBase : public nbexport::TBaseNbExport {
public:
    ~TUniversalNbExportBase() override;
    // Throws " Для экспорта в универсальный формат необходимо задать имя
    // выходного файла" for a folder, " Ошибка открытия файла " + path when
    // the file cannot be made.
    void OpenOutput(const QString& target, bool singleFile) override;
    // Writes what is pending and puts the file in place; throws on a write error.
    void CloseOutput() override;
    const QString& ZoneName() const { return m_zoneName; }

protected:
    // The value of the map's first zone, empty for an empty map.
    QString PriceOf(int index);
    // Appends a record's bytes to the file.
    void Emit(const QByteArray& bytes);

private:
    void WritePending();

    std::unique_ptr<QSaveFile> m_out;
    QByteArray m_pending;
    QString m_zoneName;
};

template <class Formatter> class TUniversalNbExportKind : public TUniversalNbExportBase {
public:
    void SetBaseType(char type) override
    {
        TBaseNbExport::SetBaseType(type);
        m_record.SetBaseType(type);
    }
    void ClearNorm() override
    {
        TBaseNbExport::ClearNorm();
        m_record.ClearFields();
    }

protected:
    // Writes the record into the file.
    void WriteRecord()
    {
        QByteArray bytes;
        m_record.WriteRecord(bytes);
        Emit(bytes);
    }
    // The collection's and the table's codes and names, the norm's code,
    // unit, group heading and name.
    void SetNormHeading()
    {
        using namespace nbexport;
        m_record.SetSbornikKod(m_identity[SbornikKod]);
        m_record.Set(QStringLiteral("#Сборник_Наим"), m_identity[SbornikNaim]);
        m_record.SetTablicaKod(m_identity[TablKod]);
        m_record.Set(QStringLiteral("#Таблица_Наим"), m_identity[TablNaim]);
        m_record.SetKod(m_identity[PozKod]);
        m_record.SetIzmeritel(m_attributes[Izmeritel]);
        m_record.SetGruppaZagolovok(m_attributes[GroupHeading]);
        m_record.SetNaim(m_attributes[PozNaim]);
    }
    Formatter m_record;
};

// "#ЕР"
class TUniversalNbExportSingleNorm final : public TUniversalNbExportKind<SingleRecord> {
public:
    void WriteNorm() override;
};

// "#ГЭСННорма"
class TUniversalNbExportGesn final : public TUniversalNbExportKind<GesnRecord> {
public:
    void WriteNorm() override;
};

// "#Ресурс"
class TUniversalNbExportRes final : public TUniversalNbExportKind<ResRecord> {
public:
    void WriteNorm() override;
};

// "#ЦенаРес": by the code's first letter (З, С, Х, in any case); another
// letter throws "Не определен тип ресурса ".
class TUniversalNbExportResPrice final : public TUniversalNbExportKind<ResPriceRecord> {
public:
    void WriteNorm() override;
};

// "#ЦенаМаш"
class TUniversalNbExportMachine final : public TUniversalNbExportKind<MachineRecord> {
public:
    void WriteNorm() override;
};

} // namespace universal
