/*
 * Serves a small object model over the workbook layer to clients that pass member names and
 * loosely typed values. A call enters through get, set or call, runs inside a guard and reaches
 * doGet, doSet or doCall, where name comparisons pick the action and further objects are created
 * on demand. The objects are thin handles that share one AppState: its list owns the open books,
 * and handles to parts of a book refer to it weakly, so taking a book off the list disconnects
 * them. Edits clear a book's saved flag and a successful save sets it again. A client starts with
 * createApplication.
 */
#include "platform/workbook/Automation.h"

#include "platform/ui/Desktop.h"
#include "platform/workbook/WorkbookFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>

namespace workbook {

namespace {

const QString kUnknownName = QStringLiteral("Неизвестное имя.");
const QString kBadParamCount = QStringLiteral("Неверное число параметров.");
const QString kTypeMismatch = QStringLiteral("Несоответствие типа.");
const QString kBadIndex = QStringLiteral("Недопустимый индекс.");
const QString kDisconnected = QStringLiteral("Вызванный объект был отключен от клиентов.");

// The spreadsheet program reports itself as a modern version: no limit of
// 255 characters on cell texts.
const QString kVersion = QStringLiteral("16.0");
constexpr double kMaxColumnWidth = 255;
constexpr double kMaxFontSize = 409;

// The comparison ignores case and does not depend on the user's locale. AutoValue::toBool uses it
// for its words too.
bool is(const QString& member, QStringView name)
{
    return member.compare(name, Qt::CaseInsensitive) == 0;
}

// Both bounds are inclusive, and marks of omitted arguments count: Add(missing, sheet) has two
// arguments.
void expectArgs(const QList<AutoValue>& args, int min, int max)
{
    if (args.size() < min || args.size() > max)
        throw EOleException(kBadParamCount);
}

// The value of a property read that takes no arguments.
AutoValue noArgs(const QList<AutoValue>& args, const AutoValue& value)
{
    // The value was already built by the caller, so this check comes after its evaluation. Members
    // with side effects, such as Add, therefore call expectArgs themselves before acting.
    expectArgs(args, 0, 0);
    return value;
}

// An argument that may be omitted: absent, or the mark of an omitted one.
bool given(const QList<AutoValue>& args, int i)
{
    // The length is tested first because the list may be shorter than i. An Empty value counts as
    // given, so passing one to Worksheets.Add is refused by position() as a type mismatch.
    return i < args.size() && args[i].type() != AutoValue::Type::Missing;
}

struct Book {
    std::unique_ptr<Workbook> workbook = std::make_unique<Workbook>();
    QString name;
    // Empty until the first successful save; Close relies on this to tell that there is no file to
    // write to.
    QString path;
    // True from the start, so Close(true) on a new, unedited book neither writes nor fails. A
    // client may also set it directly, which decides what a later Close(true) does.
    bool saved = true;
};

struct AppState {
    // The owning references. Workbooks.Item(i) is position i - 1 here, so closing a book shifts
    // the numbers of those after it.
    std::vector<std::shared_ptr<Book>> books;
    bool visible = false;
    // Only grows, also across Close and Quit: after "Книга1" and "Книга2" have been closed, the
    // next new book is "Книга3".
    int booksCreated = 0;
};

// The base of the objects: failures of the workbook layer become automation
// failures; an unknown member is refused.
class ModelObject : public AutoObject {
public:
    // Final, so a derived object cannot answer outside guard(); it supplies doGet, doSet and
    // doCall instead.
    AutoValue get(const QString& member, const QList<AutoValue>& args) final
    {
        return guard([&] { return doGet(member, args); });
    }
    void set(const QString& member, const AutoValue& value) final
    {
        // guard() hands back an AutoValue for get, so the lambdas of set and call return an empty
        // one that is dropped.
        guard([&] {
            doSet(member, value);
            return AutoValue();
        });
    }
    void call(const QString& member, const QList<AutoValue>& args) final
    {
        guard([&] {
            doCall(member, args);
            return AutoValue();
        });
    }

protected:
    virtual AutoValue doGet(const QString& member, const QList<AutoValue>& args) = 0;
    // Refusal is the default, so an object with nothing to set or call, such as StyleObject,
    // overrides doGet alone.
    virtual void doSet(const QString&, const AutoValue&) { throw EOleException(kUnknownName); }
    virtual void doCall(const QString&, const QList<AutoValue>&) { throw EOleException(kUnknownName); }

private:
    // Runs f and rethrows a workbook layer Error as an EOleException with the same message, so
    // clients need to catch one type for both kinds of failure.
    template <class F> static AutoValue guard(F&& f)
    {
        try {
            return f();
        } catch (const Error& e) {
            throw EOleException(e.Message());
        }
    }
};

// Objects inside a workbook fail once the workbook is closed.
class BookPart : public ModelObject {
public:
    BookPart(std::shared_ptr<AppState> app, std::weak_ptr<Book> book) : m_app(std::move(app)), m_book(std::move(book))
    {
    }

protected:
    // The local shared_ptr ends with this function, so the reference is good only while
    // AppState::books still holds the book. Do not use it after the book has been removed by Close
    // or Quit.
    Book& book() const
    {
        const auto b = m_book.lock();
        if (!b)
            throw EOleException(kDisconnected);
        return *b;
    }
    // Call it after the edit has succeeded, so that a refused value does not mark the book as
    // unsaved.
    void changed() const { book().saved = false; }

    // Keeps the state, and with it the open books, alive while a handle exists, even if the client
    // has let go of the Application object.
    std::shared_ptr<AppState> m_app;
    std::weak_ptr<Book> m_book;
};

// Works on the workbook's default font and keeps no copy, so two FontObjects of one book see each
// other's changes.
class FontObject final : public BookPart {
public:
    using BookPart::BookPart;

protected:
    AutoValue doGet(const QString& member, const QList<AutoValue>& args) override
    {
        const Font& font = book().workbook->defaultFont();
        if (is(member, u"Name"))
            return noArgs(args, font.name);
        if (is(member, u"Size"))
            return noArgs(args, font.size);
        throw EOleException(kUnknownName);
    }
    void doSet(const QString& member, const AutoValue& value) override
    {
        // A copy is edited and stored back only after the checks, so a refused name or size leaves
        // the book's font as it was.
        Font font = book().workbook->defaultFont();
        if (is(member, u"Name")) {
            font.name = value.toString();
            if (font.name.isEmpty())
                throw EOleException(kTypeMismatch);
        } else if (is(member, u"Size")) {
            font.size = value.toDouble();
            // Written as a negated range test so that NaN, for which each comparison is false, is
            // refused as well.
            if (!(font.size >= 1 && font.size <= kMaxFontSize))
                throw EOleException(kTypeMismatch);
        } else {
            throw EOleException(kUnknownName);
        }
        book().workbook->setDefaultFont(font);
        changed();
    }
};

class StyleObject final : public BookPart {
public:
    using BookPart::BookPart;

protected:
    AutoValue doGet(const QString& member, const QList<AutoValue>& args) override
    {
        // Called only for its check: the style needs nothing from the book, but must fail once the
        // book is closed.
        book();
        if (is(member, u"Font"))
            return noArgs(args, AutoValue(std::make_shared<FontObject>(m_app, m_book)));
        if (is(member, u"Name"))
            return noArgs(args, QStringLiteral("Normal"));
        throw EOleException(kUnknownName);
    }
};

// A rectangle of cells with inclusive bounds counted from 1, in the order first row, first column,
// last row, last column. Value is read from the top left cell alone, while a write goes to the
// whole rectangle.
class RangeObject final : public BookPart {
public:
    RangeObject(std::shared_ptr<AppState> app, std::weak_ptr<Book> book, Sheet* sheet, CellRange range)
        : BookPart(std::move(app), std::move(book)), m_sheet(sheet), m_range(range)
    {
    }

protected:
    AutoValue doGet(const QString& member, const QList<AutoValue>& args) override
    {
        // Must come before any use of m_sheet, a plain pointer that is good only while the book
        // lives.
        book();
        // Keeps the columns and widens the rows: cell B5, {5, 2, 5, 2}, gives {1, 2, kMaxRows, 2}.
        // Setting ColumnWidth on the result costs one step per column, but setting Value visits
        // every row.
        if (is(member, u"EntireColumn"))
            return noArgs(
                args, AutoValue(std::make_shared<RangeObject>(
                          m_app, m_book, m_sheet, CellRange{1, m_range.firstColumn, kMaxRows, m_range.lastColumn})));
        if (is(member, u"Row"))
            return noArgs(args, m_range.firstRow);
        if (is(member, u"Column"))
            return noArgs(args, m_range.firstColumn);
        if (is(member, u"Value")) {
            expectArgs(args, 0, 0);
            const Value& v = m_sheet->value(m_range.firstRow, m_range.firstColumn);
            switch (v.type()) {
            case Value::Type::Empty:
                return AutoValue();
            case Value::Type::Text:
                return v.text();
            case Value::Type::Number:
                return v.number();
            case Value::Type::Boolean:
                return v.boolean();
            }
        }
        throw EOleException(kUnknownName);
    }

    void doSet(const QString& member, const AutoValue& value) override
    {
        book();
        // Both names take the same path, so a text set as FormulaR1C1 is treated just like one set
        // as Value.
        if (is(member, u"FormulaR1C1") || is(member, u"Value")) {
            // Converted once before the loops, so a value of an unfit type is refused before a
            // cell is touched. For an Empty value it stays default constructed and is written as
            // such.
            Value cell;
            switch (value.type()) {
            case AutoValue::Type::Empty:
                break;
            case AutoValue::Type::Integer:
            case AutoValue::Type::Double:
                cell = Value::fromNumber(value.toDouble());
                break;
            case AutoValue::Type::Boolean:
                cell = Value::fromBoolean(value.toBool());
                break;
            case AutoValue::Type::String:
                // Text goes through fromTyped, unlike numbers and booleans, which are stored with
                // the type they arrive with.
                cell = Value::fromTyped(value.toString());
                break;
            case AutoValue::Type::Missing:
            case AutoValue::Type::Object:
                throw EOleException(kTypeMismatch);
            }
            for (int r = m_range.firstRow; r <= m_range.lastRow; ++r)
                for (int c = m_range.firstColumn; c <= m_range.lastColumn; ++c)
                    m_sheet->setValue(r, c, cell);
        } else if (is(member, u"ColumnWidth")) {
            const double width = value.toDouble();
            // Checked before the loop, so a refused width changes no column. Zero is accepted, and
            // NaN fails the negated test.
            if (!(width >= 0 && width <= kMaxColumnWidth))
                throw EOleException(QStringLiteral("Не удается установить свойство ColumnWidth класса Range."));
            for (int c = m_range.firstColumn; c <= m_range.lastColumn; ++c)
                m_sheet->setColumnWidth(c, width);
        } else {
            throw EOleException(kUnknownName);
        }
        changed();
    }

private:
    // Not owned: the sheet belongs to the workbook, so book() has to confirm that the book is
    // alive first.
    Sheet* m_sheet;
    CellRange m_range;
};

class WorksheetObject final : public BookPart {
public:
    WorksheetObject(std::shared_ptr<AppState> app, std::weak_ptr<Book> book, Sheet* sheet)
        : BookPart(std::move(app), std::move(book)), m_sheet(sheet)
    {
    }
    Sheet* sheet() const { return m_sheet; }

protected:
    AutoValue doGet(const QString& member, const QList<AutoValue>& args) override
    {
        if (is(member, u"Cells")) {
            expectArgs(args, 2, 2);
            book();
            // toInt rounds and also accepts numeric text, so the limits are tested on the
            // converted numbers. Cells(2, 3) then becomes the one-cell range {2, 3, 2, 3}.
            const int row = args[0].toInt();
            const int column = args[1].toInt();
            if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
                throw EOleException(kBadIndex);
            return AutoValue(
                std::make_shared<RangeObject>(m_app, m_book, m_sheet, CellRange{row, column, row, column}));
        }
        if (is(member, u"Name"))
            return noArgs(args, m_sheet->name());
        if (is(member, u"Index"))
            return noArgs(args, index() + 1);
        throw EOleException(kUnknownName);
    }
    void doCall(const QString& member, const QList<AutoValue>& args) override
    {
        if (!is(member, u"Activate"))
            throw EOleException(kUnknownName);
        expectArgs(args, 0, 0);
        // Activating a sheet does not go through changed(), so the saved flag keeps its value.
        book().workbook->setActiveSheet(index());
    }

private:
    // Finds the sheet's position, from 0, by address. It is searched anew at each use because
    // Worksheets.Add can shift positions; a stored index would then name another sheet.
    int index() const
    {
        const Workbook& wb = *book().workbook;
        for (int i = 0; i < wb.sheetCount(); ++i)
            if (&wb.sheet(i) == m_sheet)
                return i;
        throw EOleException(kDisconnected);
    }

    Sheet* m_sheet;
};

class WorksheetsObject final : public BookPart {
public:
    using BookPart::BookPart;

protected:
    AutoValue doGet(const QString& member, const QList<AutoValue>& args) override
    {
        Workbook& wb = *book().workbook;
        if (is(member, u"Count"))
            return noArgs(args, wb.sheetCount());
        if (is(member, u"Item")) {
            expectArgs(args, 1, 1);
            // Text is looked up as a sheet name, anything else is converted to a number. The + 1
            // brings the name's index to the client's count from 1, so a negative lookup result
            // falls below 1 and is refused by the check that follows.
            const int i =
                args[0].type() == AutoValue::Type::String ? wb.indexOf(args[0].toString()) + 1 : args[0].toInt();
            if (i < 1 || i > wb.sheetCount())
                throw EOleException(kBadIndex);
            return sheetObject(wb.sheet(i - 1));
        }
        if (is(member, u"Add"))
            return add(args);
        throw EOleException(kUnknownName);
    }
    void doCall(const QString& member, const QList<AutoValue>& args) override
    {
        if (!is(member, u"Add"))
            throw EOleException(kUnknownName);
        add(args);
    }

private:
    AutoValue sheetObject(Sheet& sheet) const
    {
        return AutoValue(std::make_shared<WorksheetObject>(m_app, m_book, &sheet));
    }

    // The index of the worksheet an argument names (Before or After).
    int position(const AutoValue& v) const
    {
        // The type is tested first because object() requires an object value; the cast then
        // refuses handles that are not worksheets.
        auto* ws = v.isObject() ? dynamic_cast<WorksheetObject*>(&v.object()) : nullptr;
        if (!ws)
            throw EOleException(kTypeMismatch);
        const Workbook& wb = *book().workbook;
        // Sheets are compared by address, so a worksheet of another workbook is not found and ends
        // as a bad index.
        for (int i = 0; i < wb.sheetCount(); ++i)
            if (&wb.sheet(i) == ws->sheet())
                return i;
        throw EOleException(kBadIndex);
    }

    // A new sheet before Before, after After, or before the active sheet;
    // the new sheet becomes the active one.
    AutoValue add(const QList<AutoValue>& args)
    {
        expectArgs(args, 0, 2);
        Workbook& wb = *book().workbook;
        // With sheets A, B, C and B active, index is 1 and the new sheet goes before B. After C
        // gives 2 + 1 = 3, which appends it. Naming both Before and After is refused.
        int index = wb.activeSheet();
        if (given(args, 0) && given(args, 1))
            throw EOleException(kBadParamCount);
        if (given(args, 0))
            index = position(args[0]);
        else if (given(args, 1))
            index = position(args[1]) + 1;
        Sheet& sheet = wb.insertSheet(index, wb.freeSheetName(QStringLiteral("Лист")));
        // index is now the position of the new sheet, so this has to follow the insertion.
        wb.setActiveSheet(index);
        changed();
        return sheetObject(sheet);
    }
};

// The book's path, name and flag change only after save() has returned, so a failed save leaves
// them as they were. The name drops just the last suffix: "a.b.xlsx" becomes "a.b".
void saveBook(Book& book, const QString& path)
{
    save(*book.workbook, path);
    book.path = path;
    book.name = QFileInfo(path).completeBaseName();
    book.saved = true;
}

class WorkbookObject final : public BookPart {
public:
    using BookPart::BookPart;

protected:
    AutoValue doGet(const QString& member, const QList<AutoValue>& args) override
    {
        if (is(member, u"Styles")) {
            expectArgs(args, 1, 1);
            book();
            const QString name = args[0].toString();
            // Both spellings lead to the same style object, which reports its name as "Normal"
            // whichever one was asked for.
            if (!is(name, u"Normal") && !is(name, u"Обычный"))
                throw EOleException(kBadIndex);
            return AutoValue(std::make_shared<StyleObject>(m_app, m_book));
        }
        if (is(member, u"Worksheets"))
            return noArgs(args, AutoValue(std::make_shared<WorksheetsObject>(m_app, m_book)));
        if (is(member, u"Name"))
            return noArgs(args, book().name);
        if (is(member, u"Saved"))
            return noArgs(args, book().saved);
        throw EOleException(kUnknownName);
    }
    void doSet(const QString& member, const AutoValue& value) override
    {
        if (!is(member, u"Saved"))
            throw EOleException(kUnknownName);
        book().saved = value.toBool();
    }
    void doCall(const QString& member, const QList<AutoValue>& args) override
    {
        Book& b = book();
        if (is(member, u"SaveAs")) {
            expectArgs(args, 1, 1);
            saveBook(b, args[0].toString());
        } else if (is(member, u"Close")) {
            // Close([SaveChanges]): an unsaved book is saved under its file name
            // only when asked to.
            expectArgs(args, 0, 1);
            // Without a true argument the book is closed and its unsaved edits are lost. A failed
            // save throws before the removal, so the book stays open.
            if (given(args, 0) && args[0].toBool() && !b.saved) {
                if (b.path.isEmpty())
                    throw EOleException(QStringLiteral("Книга \"%1\" ещё не сохранялась в файл.").arg(b.name));
                saveBook(b, b.path);
            }
            // Removes the owning reference, which may destroy the book, so b must not be used
            // afterwards. The predicate compares addresses only and does not read the book.
            std::erase_if(m_app->books, [&](const auto& p) { return p.get() == &b; });
        } else {
            throw EOleException(kUnknownName);
        }
    }
};

class WorkbooksObject final : public ModelObject {
public:
    explicit WorkbooksObject(std::shared_ptr<AppState> app) : m_app(std::move(app)) {}

protected:
    AutoValue doGet(const QString& member, const QList<AutoValue>& args) override
    {
        if (is(member, u"Item")) {
            expectArgs(args, 1, 1);
            // Unlike Worksheets.Item, a name is not looked up here: text has to convert to a
            // number.
            const int i = args[0].toInt();
            if (i < 1 || i > int(m_app->books.size()))
                throw EOleException(kBadIndex);
            return bookObject(m_app->books[size_t(i) - 1]);
        }
        if (is(member, u"Count"))
            return noArgs(args, int(m_app->books.size()));
        if (is(member, u"Add")) {
            expectArgs(args, 0, 0);
            return add();
        }
        throw EOleException(kUnknownName);
    }
    void doCall(const QString& member, const QList<AutoValue>& args) override
    {
        if (!is(member, u"Add"))
            throw EOleException(kUnknownName);
        expectArgs(args, 0, 0);
        add();
    }

private:
    AutoValue bookObject(const std::shared_ptr<Book>& book) const
    {
        return AutoValue(std::make_shared<WorkbookObject>(m_app, book));
    }

    // A new workbook "КнигаN" with one sheet "Лист1".
    AutoValue add()
    {
        auto book = std::make_shared<Book>();
        book->name = QStringLiteral("Книга%1").arg(++m_app->booksCreated);
        book->workbook->addSheet(QStringLiteral("Лист1"));
        m_app->books.push_back(book);
        return bookObject(book);
    }

    std::shared_ptr<AppState> m_app;
};

// Writes the book to a new temporary file and opens it for the user.
void show(const Book& book)
{
    // Each call gets a folder of its own, so books with equal names do not overwrite each other.
    // Until auto-removal is switched off, a throw deletes the folder and what was written to it.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kalmora-XXXXXX"));
    if (!dir.isValid())
        throw EOleException(QStringLiteral("Не удалось создать временную папку: %1").arg(dir.errorString()));
    const QString path = dir.filePath(book.name + QStringLiteral(".xlsx"));
    // Writes directly instead of through saveBook, so showing a book changes neither its path, its
    // name nor its saved flag.
    writeXlsx(*book.workbook, path);
    if (!ui::openDocument(path))
        throw EOleException(QStringLiteral("Не удалось открыть книгу \"%1\" программой по умолчанию.")
                                .arg(QDir::toNativeSeparators(path)));
    dir.setAutoRemove(false); // the file stays for the program that shows it
}

// The root handle. Each one creates its own AppState, so two applications share no books.
class ApplicationObject final : public ModelObject {
public:
    ApplicationObject() : m_app(std::make_shared<AppState>()) {}

protected:
    AutoValue doGet(const QString& member, const QList<AutoValue>& args) override
    {
        if (is(member, u"International")) {
            expectArgs(args, 1, 1);
            if (args[0].toInt() != 3) // xlDecimalSeparator
                throw EOleException(kBadIndex);
            return QStringLiteral(".");
        }
        if (is(member, u"Workbooks"))
            return noArgs(args, AutoValue(std::make_shared<WorkbooksObject>(m_app)));
        if (is(member, u"Visible"))
            return noArgs(args, m_app->visible);
        if (is(member, u"Version"))
            return noArgs(args, kVersion);
        throw EOleException(kUnknownName);
    }
    void doSet(const QString& member, const AutoValue& value) override
    {
        if (!is(member, u"Visible"))
            throw EOleException(kUnknownName);
        const bool visible = value.toBool();
        // Only the change from hidden to visible writes files. Setting True again does nothing,
        // and books added while visible are not shown by it.
        if (visible && !m_app->visible)
            for (const auto& book : m_app->books)
                show(*book);
        // Set after the loop: if showing a book throws, the application still counts as hidden,
        // and the next attempt starts again from the first book.
        m_app->visible = visible;
    }
    void doCall(const QString& member, const QList<AutoValue>& args) override
    {
        if (!is(member, u"Quit"))
            throw EOleException(kUnknownName);
        expectArgs(args, 0, 0);
        // Drops the books without saving; handles to them then fail as disconnected, while the
        // application itself can go on to open new ones.
        m_app->books.clear();
        m_app->visible = false;
    }

private:
    std::shared_ptr<AppState> m_app;
};

} // namespace

AutoValue::AutoValue(std::shared_ptr<AutoObject> object) : m_type(Type::Object), m_object(std::move(object))
{
    // A null pointer becomes Empty, which upholds the rule that a value of type Object has an
    // object behind it.
    if (!m_object)
        m_type = Type::Empty;
}

AutoValue AutoValue::missing()
{
    AutoValue v;
    v.m_type = Type::Missing;
    return v;
}

// Integer, Boolean and Double share m_number, so True converts to 1. Empty counts as 0, and text
// must parse as a number once outer spaces are trimmed: " 12 " gives 12, a word throws.
double AutoValue::toDouble() const
{
    switch (m_type) {
    case Type::Integer:
    case Type::Boolean:
    case Type::Double:
        return m_number;
    case Type::Empty:
        return 0;
    case Type::String:
        if (const auto n = parseNumber(m_text.trimmed()))
            return *n;
        break;
    case Type::Missing:
    case Type::Object:
        break;
    }
    throw EOleException(kTypeMismatch);
}

int AutoValue::toInt() const
{
    const double v = toDouble();
    // The negated test refuses NaN together with values too large in size.
    if (!(std::abs(v) < 2147483648.0))
        throw EOleException(kTypeMismatch);
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return int(std::lround(v));
}

// Text is first matched against the English and Russian words, without trimming. Other text must
// be numeric, so "0" is false, "2" is true and "abc" throws a type mismatch.
bool AutoValue::toBool() const
{
    if (m_type == Type::String) {
        if (is(m_text, u"True") || is(m_text, u"Истина"))
            return true;
        if (is(m_text, u"False") || is(m_text, u"Ложь"))
            return false;
    }
    return toDouble() != 0;
}

// Missing and Object have no text and throw, whereas Empty gives an empty string.
QString AutoValue::toString() const
{
    switch (m_type) {
    case Type::Empty:
        return QString();
    case Type::String:
        return m_text;
    case Type::Integer:
    case Type::Double:
        return formatNumber(m_number);
    case Type::Boolean:
        // English words whatever the language; toBool reads them back because it ignores case.
        return m_number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Type::Missing:
    case Type::Object:
        break;
    }
    throw EOleException(kTypeMismatch);
}

std::shared_ptr<AutoObject> createApplication()
{
    return std::make_shared<ApplicationObject>();
}

} // namespace workbook
