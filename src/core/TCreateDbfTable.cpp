#include "core/TCreateDbfTable.h"

#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileOps.h"

#include <QDate>
#include <QFileInfo>

#include <cstring>

namespace {

void put16(QByteArray& b, int at, int v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

} // namespace

TCreateDbfTable::TCreateDbfTable() = default;

void TCreateDbfTable::SetFileName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty()) {
        m_fileName = path + QStringLiteral(".dbf");
        return;
    }
    if (suffix.compare(QStringLiteral("dbf"), Qt::CaseInsensitive) != 0)
        throw EBaseLocExcept(QStringLiteral("Для таблицы необходимо указать расширение .dbf"));
    m_fileName = path;
}

bool TCreateDbfTable::IsValidFieldName(const QString& name)
{
    return dbf::isValidFieldName(name);
}

void TCreateDbfTable::AddField(const QString& name, int type, int size)
{
    if (!IsValidFieldName(name))
        throw EBaseLocExcept(QStringLiteral("Недопустимое наименование поля ") + name);
    if (size <= 0 || size >= 255)
        throw EBaseLocExcept(QStringLiteral("Недопустимый размер поля ") + name);
    for (const TFieldDefinition& f : m_fields)
        if (f.Name.compare(name, Qt::CaseInsensitive) == 0)
            return;
    m_fields.append(TFieldDefinition{name, quint8(type), quint8(size)});
    m_recordLength += size;
}

void TCreateDbfTable::RemoveField(const QString& name)
{
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].Name.compare(name, Qt::CaseInsensitive) == 0) {
            m_recordLength -= m_fields[i].Size;
            m_fields.removeAt(i);
            return;
        }
    }
}

void TCreateDbfTable::Clear()
{
    m_fields.clear();
    m_recordLength = 0;
}

void TCreateDbfTable::Create()
{
    const int n = int(m_fields.size());
    if (n == 0)
        throw EBaseLocExcept(QStringLiteral("Не определены поля таблицы"));
    if (n > m_maxFieldCount)
        throw EBaseLocExcept(QStringLiteral("Количество полей ") + QString::number(n) +
                             QStringLiteral(" превышает допустимое значение"));
    // The header's record length is 16 bits wide.
    if (m_recordLength + 1 > dbf::kMaxRecordLength)
        throw EBaseLocExcept(QStringLiteral("Длина записи ") + QString::number(m_recordLength + 1) +
                             QStringLiteral(" превышает допустимое значение"));
    if (QFileInfo::exists(m_fileName))
        throw EBaseLocExcept(QStringLiteral("Таблица ") + m_fileName + QStringLiteral(" уже существует"));

    const QDate today = QDate::currentDate();
    QByteArray bytes(32, '\0');
    bytes[0] = 0x03;
    bytes[1] = char((today.year() - 1900) % 256);
    bytes[2] = char(today.month());
    bytes[3] = char(today.day());
    put16(bytes, 8, 32 * n + 33);
    put16(bytes, 10, m_recordLength + 1);
    std::memcpy(bytes.data() + 16, m_reserved.constData(), size_t(m_reservedLength));
    bytes[28] = 0;
    bytes[29] = m_languageDriver;
    static const char kLetters[] = {'C', 'D', 'N', 'L'};
    for (const TFieldDefinition& f : m_fields) {
        m_descriptor.fill('\0');
        const QByteArray name = f.Name.toLatin1().left(10);
        std::memcpy(m_descriptor.data(), name.constData(), size_t(name.size()));
        m_descriptor[11] = f.Type <= 3 ? kLetters[f.Type] : '\0';
        m_descriptor[16] = char(f.Size);
        bytes.append(m_descriptor.constData(), m_descriptorLength);
    }
    bytes.append(m_headerTerminator);
    bytes.append(m_endOfFile);
    try {
        dbf::writeNewTable(m_fileName, bytes);
    } catch (const dbf::DbfError& e) {
        if (e.kind() == dbf::ErrorKind::InvalidState)
            throw EBaseLocExcept(QStringLiteral("Таблица ") + m_fileName + QStringLiteral(" уже существует"));
        throw EBaseLocExcept(QStringLiteral("Ошибка открытия файла: ") + m_fileName);
    }
}
