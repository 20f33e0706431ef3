/*
 * Builds and edits the in-memory table document and keeps its back references and owned files
 * consistent. Page::Row and Row::Cell grow their lists on demand, and each new cell reads the page
 * defaults through its row, so defaults, fonts and column widths must be set before the cells they
 * should reach. Copying a row or cell duplicates its pictures and contents entries, while moving a
 * row hands its cells over and points them at the new row. Growing a list can move its elements,
 * so a reference from Row or Cell may not outlive the next append.
 */
#include "reportengine/CtPage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

std::uint64_t ReportClockNow()
{
    using namespace std::chrono;
    // 100-ns intervals since 1601-01-01, as the system counts them.
    constexpr std::uint64_t kTo1970 = 116444736000000000ull;
    // Nanoseconds divided by 100 give the unit: one second after 1970 yields 116444736010000000.
    return kTo1970 + std::uint64_t(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100);
}

// ---- CtImageObj

CtImageObj::CtImageObj(const CtImageObj& other)
{
    for (int i = 0; i < 4; ++i)
        m_attributes[i] = other.m_attributes[i];
    // If the file copy fails, the new object keeps the attributes but has an empty path, so its
    // destructor removes nothing.
    if (!other.m_file.isEmpty())
        m_file = copyToTemporary(other.m_file);
}

CtImageObj::~CtImageObj()
{
    if (!m_file.isEmpty())
        QFile::remove(m_file);
}

bool CtImageObj::LoadFrom(const QString& picture)
{
    // The copy is made before the old file is removed, so a failure keeps the current picture, and
    // loading from the object's own file works.
    const QString file = copyToTemporary(picture);
    if (file.isEmpty())
        return false;
    if (!m_file.isEmpty())
        QFile::remove(m_file);
    m_file = file;
    return true;
}

QString CtImageObj::copyToTemporary(const QString& source)
{
    QTemporaryFile temporary(QDir::tempPath() + QStringLiteral("/kim_XXXXXX"));
    // The file has to outlive this local object; from here on, deleting it falls to the caller, or
    // to the failure branch below.
    temporary.setAutoRemove(false);
    if (!temporary.open())
        return {};
    const QString name = temporary.fileName();
    QFile in(source);
    bool copied = in.open(QIODevice::ReadOnly);
    while (copied && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        // An empty read before the end counts as failure. A 150000-byte file takes chunks of
        // 65536, 65536 and 18928 bytes; an empty source gives a valid empty copy.
        copied = !chunk.isEmpty() && temporary.write(chunk) == chunk.size();
    }
    temporary.close();
    // Closing flushes buffered bytes, so a late write error, such as a full disk, shows only now.
    copied = copied && temporary.error() == QFileDevice::NoError;
    if (!copied) {
        QFile::remove(name);
        return {};
    }
    return name;
}

// ---- CtFonts

const CtFont& CtFonts::At(int i) const
{
    if (i < 0 || i >= Count())
        throw tPage::tException_OutOfRange();
    return m_fonts[std::size_t(i)];
}

CtFont& CtFonts::At(int i)
{
    if (i < 0 || i >= Count())
        throw tPage::tException_OutOfRange();
    return m_fonts[std::size_t(i)];
}

bool CtFonts::HasIndex(unsigned index) const
{
    for (const CtFont& f : m_fonts)
        if (f.GetIndex() == index)
            return true;
    return false;
}

// ---- CtPageParams

void CtPageParams::SetSize(std::uint32_t width, std::uint32_t height)
{
    m_width = width;
    m_height = height;
    // Either order of SetSize and SetMargins ends with the same text width: 11906 with side
    // margins 1134 and 567 gives 10205.
    recompute();
}

void CtPageParams::SetMargins(std::uint32_t left, std::uint32_t right, std::uint32_t top, std::uint32_t bottom)
{
    m_left = left;
    m_right = right;
    m_top = top;
    m_bottom = bottom;
    recompute();
}

void CtPageParams::SetHeaderFooter(std::uint32_t header, std::uint32_t footer)
{
    m_header = header;
    m_footer = footer;
    recompute();
}

// ---- CtCell

CtCell::CtCell(CtRow& row, int column)
    : m_row(&row), m_spacing(row.GetPage().DefaultSpacing()), m_borders(row.GetPage().DefaultBorders()),
      m_alignment(row.GetPage().DefaultAlignment()), m_font(row.GetPage().NewCellFont()),
      m_shading(row.GetPage().DefaultShading()), m_textFlow(row.GetPage().DefaultTextFlow()),
      m_width(row.GetPage().GetColumnWidth(column))
{
}

CtCell::CtCell(const CtCell& other) : m_row(other.m_row)
{
    Assign(other);
}

CtCell::~CtCell() = default;

void CtCell::Assign(const CtCell& other)
{
    // Without this test, the resets below would destroy the cell's own picture and contents entry
    // before they were copied.
    if (&other == this)
        return;
    // Everything but m_row is taken over, so the cell still reaches its own row and page.
    m_text = other.m_text;
    m_alignment = other.m_alignment;
    m_textFlow = other.m_textFlow;
    m_spacing = other.m_spacing;
    m_borders = other.m_borders;
    m_font = other.m_font;
    m_shading = other.m_shading;
    m_width = other.m_width;
    m_vmerge = other.m_vmerge;
    m_picture.reset();
    m_toc.reset();
    if (other.m_picture)
        m_picture = std::make_unique<CtImageObj>(*other.m_picture);
    if (other.m_toc)
        m_toc = std::make_unique<CtItemTableOfContents>(*other.m_toc);
}

CtItemTableOfContents& CtCell::TocItem()
{
    // A copied entry counts as present, so a cell assigned from another keeps that entry's id and
    // draws no new one.
    if (!m_toc)
        m_toc = std::make_unique<CtItemTableOfContents>(m_row->GetPage().NextTocIdentifier());
    return *m_toc;
}

// ---- CtRow

CtRow::CtRow(const CtRow& other)
    : m_page(other.m_page), m_height(other.m_height), m_visible(other.m_visible), m_tableRow(other.m_tableRow),
      m_keepWithNext(other.m_keepWithNext), m_headerRow(other.m_headerRow), m_minimalHeight(other.m_minimalHeight),
      m_pageBreak(other.m_pageBreak)
{
    copyCellsOf(other);
}

CtRow::CtRow(CtRow&& other) noexcept
    : m_page(other.m_page), m_height(other.m_height), m_visible(other.m_visible), m_tableRow(other.m_tableRow),
      m_keepWithNext(other.m_keepWithNext), m_headerRow(other.m_headerRow), m_minimalHeight(other.m_minimalHeight),
      m_pageBreak(other.m_pageBreak), m_cells(std::move(other.m_cells))
{
    // The moved cells still point at the old row. As this constructor is noexcept, a growing row
    // vector moves rows instead of copying them, which would also duplicate picture files.
    for (CtCell& c : m_cells)
        c.m_row = this;
}

CtRow& CtRow::operator=(const CtRow& other)
{
    if (&other == this)
        return *this;
    copyLookOf(other);
    copyCellsOf(other);
    return *this;
}

CtRow& CtRow::operator=(CtRow&& other) noexcept
{
    if (&other == this)
        return *this;
    // m_page stays untouched here; erasing rows from a page relies on this assignment to shift the
    // later ones down.
    copyLookOf(other);
    m_cells = std::move(other.m_cells);
    for (CtCell& c : m_cells)
        c.m_row = this;
    return *this;
}

void CtRow::copyLookOf(const CtRow& other)
{
    m_height = other.m_height;
    m_visible = other.m_visible;
    m_tableRow = other.m_tableRow;
    m_keepWithNext = other.m_keepWithNext;
    m_headerRow = other.m_headerRow;
    m_minimalHeight = other.m_minimalHeight;
    m_pageBreak = other.m_pageBreak;
}

void CtRow::copyCellsOf(const CtRow& other)
{
    // The old cells go first, so the caller must rule out self-assignment. m_page must already be
    // set, because Cell reads the page defaults before Assign overwrites them.
    m_cells.clear();
    m_cells.reserve(other.m_cells.size());
    for (int j = 0; j < other.CellCount(); ++j)
        Cell(j).Assign(other.m_cells[std::size_t(j)]);
}

CtCell& CtRow::Cell(int c)
{
    if (c < 0)
        throw std::out_of_range("CtRow::Cell");
    // In a row of two cells, Cell(4) appends columns 2, 3 and 4, each with its own column's width.
    while (CellCount() <= c)
        m_cells.emplace_back(*this, CellCount());
    return m_cells[std::size_t(c)];
}

const CtCell& CtRow::GetCell(int c) const
{
    if (c < 0 || c >= CellCount())
        throw tPage::tException_OutOfRange();
    return m_cells[std::size_t(c)];
}

// ---- CtPage

CtPage::CtPage() : m_clock(ReportClockNow)
{
    m_font.Set(0, "Verdana", 16, false, false, false, false, false, false);
}

CtPage::~CtPage() = default;

CtRow& CtPage::Row(int n)
{
    if (n < 0)
        throw std::out_of_range("CtPage::Row");
    while (RowCount() <= n)
        m_rows.emplace_back(*this);
    return m_rows[std::size_t(n)];
}

const CtRow& CtPage::GetRow(int n) const
{
    if (n < 0 || n >= RowCount())
        throw tPage::tException_OutOfRange();
    return m_rows[std::size_t(n)];
}

void CtPage::RemoveRows(int first, int count)
{
    // Only -1 clears the page; other negative positions fall through to the range test and remove
    // nothing.
    if (first == -1) {
        m_rows.clear();
        return;
    }
    if (first < 0 || first >= RowCount())
        return;
    if (count <= 1)
        count = 1;
    else if (count > RowCount() - first)
        count = RowCount() - first;
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + count);
}

void CtPage::AppendRowsOf(const CtPage& other)
{
    const int n = RowCount();
    // Taking the count beforehand keeps the loop finite when the page grows by its own rows.
    const int added = other.RowCount(); // the same page may be appended to itself
    m_rows.reserve(std::size_t(n + added));
    for (int i = 0; i < added; ++i) {
        CtRow& row = Row(n + i);
        const CtRow& source = other.m_rows[std::size_t(i)];
        for (int j = 0; j < source.CellCount(); ++j)
            row.Cell(j).Assign(source.GetCell(j));
    }
}

void CtPage::CopyFormat(const CtPage& other)
{
    // Existing cells, the running title, the clock and the id counter are unaffected by a format
    // copy.
    if (&other == this)
        return;
    m_alignment = other.m_alignment;
    m_textFlow = other.m_textFlow;
    m_borders = other.m_borders;
    m_font = other.m_font;
    m_spacing = other.m_spacing;
    m_shading = other.m_shading;
    m_widths = other.m_widths;
    m_fonts = other.m_fonts;
    m_params = other.m_params;
}

void CtPage::SetColumnWidth(int column, std::int32_t width)
{
    if (column < 0)
        return;
    // Skipped columns get the same 1000 that GetColumnWidth reports for unlisted ones: setting
    // column 2 to 500 in an empty list gives 1000, 1000, 500.
    while (int(m_widths.size()) <= column)
        m_widths.push_back(1000);
    m_widths[std::size_t(column)] = width;
}

std::int32_t CtPage::GetColumnWidth(int column) const
{
    if (column < 0 || column >= int(m_widths.size()))
        return 1000;
    return m_widths[std::size_t(column)];
}

std::int64_t CtPage::SumColumnWidths(int first, int count) const
{
    std::int64_t sum = 0;
    for (int k = 0; k < count; ++k)
        sum += std::llabs(std::int64_t(GetColumnWidth(first + k)));
    return sum;
}

void CtPage::SetDefaultFont(unsigned index, const Str::CStr& name, int size)
{
    m_font.Set(index, name, size, false, false, false, false, false, false);
}

const CtFont& CtPage::BaseFont() const
{
    // The count is tested first because At(0) throws on an empty table.
    if (m_fonts.Count() > 0 && m_fonts.At(0).GetIndex() == 0)
        return m_fonts.At(0);
    return m_font;
}

const CtFont& CtPage::NewCellFont() const
{
    // A match for number 0 implies a non-empty table, so At(0) cannot throw here.
    return m_fonts.HasIndex(0) ? m_fonts.At(0) : m_font;
}

CtRow& CtPage::NewRunningTitleRow()
{
    // This row lives outside m_rows, so RowCount and RemoveRows ignore it. Pointers to the
    // previous title row become invalid.
    m_runningTitle = std::make_unique<CtRow>(*this);
    return *m_runningTitle;
}

Str::CStr CtPage::NextTocIdentifier()
{
    // The clock is read once, at the first id; a clock set later has no effect on this page.
    if (!m_tocStarted) {
        m_nextToc = std::uint32_t(m_clock());
        m_tocStarted = true;
    }
    Str::CStr id;
    // Unsigned counting wraps from ffffffff to 0. A start value of 1f gives the ids 1f, 20, 21.
    id.SetHex(m_nextToc++);
    return id;
}
