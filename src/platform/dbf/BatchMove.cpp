/*
 * Appends the records of one table to another through a list of field pairs built once before the
 * loop. Each source record is laid out in a blank buffer, completed by Transform and gathered in a
 * batch, which flush hands to the destination's store. Tables that were closed on entry are closed
 * again by the Closer objects, on a throw too.
 */
#include "platform/dbf/BatchMove.h"

#include <cstring>

namespace dbf {
namespace {

struct Copy {
    const FieldDef* from;
    const FieldDef* to;
};

// Writes one source field into the destination's bytes; numbers are re-formatted
// when the layouts differ, everything else is copied as bytes.
void copyField(const Copy& c, const char* src, char* dst)
{
    const char* from = src + c.from->offset;
    char* to = dst + c.to->offset;
    const bool sameLayout =
        c.from->type == c.to->type && c.from->width == c.to->width && c.from->decimals == c.to->decimals;
    // Copying digits as bytes would misplace the decimals, so a number goes through parseNumber
    // and formatNumber: 12.5 into a field with two decimals is written as 12.50. A blank source,
    // or a number formatNumber refuses, leaves the field blank.
    if (!sameLayout && c.from->isNumeric() && c.to->isNumeric()) {
        const QByteArrayView text = trimmedView(from, c.from->width);
        if (isBlank(from, c.from->width) || !formatNumber(parseNumber(text), c.to->width, c.to->decimals, to))
            std::memset(to, ' ', size_t(c.to->width));
        return;
    }
    storeBytes(trimmedView(from, c.from->width), to, c.to->width);
}

} // namespace

qint64 BatchMove::Execute(const ProgressFn& progress, Outcome* outcome)
{
    if (!Source || !Destination)
        throw DbfError(ErrorKind::InvalidState, QStringLiteral("Batch move without source or destination"));
    const bool sourceWasOpen = Source->Active();
    const bool destinationWasOpen = Destination->Active();
    if (!sourceWasOpen)
        Source->Open();
    // The open state is taken before Open, so a table the caller had open stays open. closeSource
    // exists before the destination is opened: if that open throws, the source is still closed.
    struct Closer {
        Table* t;
        bool keep;
        ~Closer()
        {
            if (!keep)
                t->Close();
        }
    } closeSource{Source, sourceWasOpen};
    if (!destinationWasOpen)
        Destination->Open();
    Closer closeDestination{Destination, destinationWasOpen};
    Destination->requireBrowse();

    std::vector<Copy> copies;
    auto mapField = [&](const QString& to, const QString& from) {
        Field* d = Destination->FindField(to);
        Field* s = Source->FindField(from);
        if (!d || !s)
            throw DbfError(ErrorKind::NotFound, QStringLiteral("Batch move: field %1 not found").arg(d ? from : to));
        copies.push_back(Copy{&s->Def(), &d->Def()});
    };
    if (Mappings.isEmpty()) {
        for (int i = 0; i < Destination->FieldCount(); ++i) {
            const QString& name = Destination->Fields(i)->FieldName();
            if (Source->FindField(name))
                mapField(name, name);
        }
    } else {
        for (const QString& m : Mappings) {
            const int eq = m.indexOf(u'=');
            mapField(eq < 0 ? m.trimmed() : m.left(eq).trimmed(), eq < 0 ? m.trimmed() : m.mid(eq + 1).trimmed());
        }
    }

    detail::Store& dest = *Destination->m_store;
    const int len = dest.recordLength();
    const qint64 total = Source->RecordCount();
    constexpr quint32 kBatch = 4096;
    std::vector<char> batch;
    batch.reserve(size_t(kBatch) * size_t(len));
    std::vector<char> rec(static_cast<size_t>(len));
    qint64 moved = 0;
    auto flush = [&] {
        if (batch.empty())
            return;
        const quint32 n = quint32(batch.size() / size_t(len));
        dest.appendRecords(batch.data(), n);
        moved += n;
        batch.clear();
    };
    if (outcome)
        *outcome = Outcome::Done;
    for (Source->First(); !Source->Eof(); Source->Next()) {
        const char* src = Source->currentRecord();
        // The buffer is reused, so it is blanked for each record; otherwise bytes Transform wrote
        // for the record before would show up in unmapped fields.
        std::memset(rec.data(), ' ', rec.size());
        for (const Copy& c : copies)
            copyField(c, src, rec.data());
        if (Transform)
            Transform(rec.data());
        batch.insert(batch.end(), rec.begin(), rec.end());
        if (batch.size() >= size_t(kBatch) * size_t(len)) {
            flush();
            // progress is asked only after a full batch of 4096 records has been appended, so a
            // cancel returns a count that matches what was added.
            if (progress && !progress(moved, total)) {
                if (outcome)
                    *outcome = Outcome::Cancelled;
                return moved;
            }
        }
    }
    flush();
    if (progress)
        progress(moved, total);
    return moved;
}

} // namespace dbf
