#include "export/universal/UniversalNbExport.h"

#include "platform/base/Exceptions.h"

namespace universal {

using namespace nbexport;

namespace {

constexpr qsizetype kPendingLimit = 1 << 20;

} // namespace

TUniversalNbExportBase::~TUniversalNbExportBase()
{
    if (m_out)
        m_out->cancelWriting();
}

void TUniversalNbExportBase::OpenOutput(const QString& target, bool singleFile)
{
    m_zoneName.clear();
    if (!singleFile)
        throw EBaseLocExcept(
            QStringLiteral(" Для экспорта в универсальный формат необходимо задать имя выходного файла"));
    m_pending.clear();
    m_out = std::make_unique<QSaveFile>(target);
    if (!m_out->open(QIODevice::WriteOnly)) {
        m_out.reset();
        throw EBaseLocExcept(QStringLiteral(" Ошибка открытия файла ") + target);
    }
}

void TUniversalNbExportBase::WritePending()
{
    if (!m_out || m_pending.isEmpty())
        return;
    if (m_out->write(m_pending) != m_pending.size())
        throw EBaseLocExcept(QStringLiteral("Ошибка записи в файл ") + m_out->fileName());
    m_pending.clear();
}

void TUniversalNbExportBase::Emit(const QByteArray& bytes)
{
    m_pending += bytes;
    if (m_pending.size() >= kPendingLimit)
        WritePending();
}

void TUniversalNbExportBase::CloseOutput()
{
    if (!m_out)
        return;
    WritePending();
    const QString path = m_out->fileName();
    const bool done = m_out->commit();
    m_out.reset();
    if (!done)
        throw EBaseLocExcept(QStringLiteral("Ошибка записи в файл ") + path);
}

QString TUniversalNbExportBase::PriceOf(int index)
{
    const std::map<QString, QString>& prices = Prices[size_t(index)];
    if (prices.empty())
        return {};
    CheckPriceZone(prices, m_zoneName);
    return prices.begin()->second;
}

void TUniversalNbExportSingleNorm::WriteNorm()
{
    SetNormHeading();
    const char* tags[] = {"#ПрямыеЗатраты", "#ЗПРабочих", "#ЭксплМашинВсего", "#ЗПМашинистов", "#СтоимостьМатер"};
    for (int i = 0; i < 5; ++i)
        m_record.Set(QString::fromUtf8(tags[i]), PriceOf(i));
    m_record.Set(QStringLiteral("#ЕР_Терр"), ZoneName());
    m_record.Set(QStringLiteral("#ЗатратыТрудаРабочих"), m_values[TrudRabochih]);
    for (const TResOfNorm& r : Resources)
        m_record.AddResource(r.Kod, r.Rashod);
    WriteRecord();
    m_record.ClearFields();
}

void TUniversalNbExportGesn::WriteNorm()
{
    SetNormHeading();
    m_record.AddRabota(m_attributes[SostavRabot]);
    for (const TResOfNorm& r : Resources)
        m_record.AddResource(r.Kod, r.Rashod);
    WriteRecord();
}

void TUniversalNbExportRes::WriteNorm()
{
    m_record.SetKod(m_identity[PozKod]);
    m_record.SetNaim(FullPozName());
    m_record.SetIzmeritel(m_attributes[Izmeritel]);
    m_record.Set(QStringLiteral("#Брутто"), m_attributes[Brutto]);
    WriteRecord();
}

void TUniversalNbExportMachine::WriteNorm()
{
    m_record.SetKod(m_identity[PozKod]);
    m_record.SetNaim(FullPozName());
    m_record.Set(QStringLiteral("#Цена"), PriceOf(EkspluatMashin));
    m_record.Set(QStringLiteral("#ЦенаРаботы"), PriceOf(ZpMashinistov));
    WriteRecord();
}

void TUniversalNbExportResPrice::WriteNorm()
{
    const QString& code = m_identity[PozKod];
    if (code.isEmpty())
        return;
    m_record.SetKod(code);
    const QChar letter = code.at(0).toUpper();
    if (letter == u'З') {
        m_record.Set(QStringLiteral("#ЦенаСмет"), PriceOf(ZpRabochih));
    } else if (letter == u'С') {
        m_record.Set(QStringLiteral("#ЦенаСмет"), PriceOf(Materialy));
        m_record.Set(QStringLiteral("#ЦенаОтп"), PriceOf(Materialy2));
    } else if (letter == u'Х') {
        m_record.Set(QStringLiteral("#ЦенаСмет"), PriceOf(EkspluatMashin));
        m_record.Set(QStringLiteral("#ЦенаОтп"), PriceOf(ZpMashinistov));
    } else {
        throw EBaseLocExcept(QStringLiteral("Не определен тип ресурса ") + code +
                             QStringLiteral(". Экспорт будет прерван."));
    }
    m_record.Set(QStringLiteral("#Терр"), ZoneName());
    WriteRecord();
}

} // namespace universal
