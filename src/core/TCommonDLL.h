#pragma once
// Binding of the support library DLL/common.so of the program folder, loaded
// at run time and bound by name (platform/commondll/CommonDllApi.h).
//
// Two bindings exist. A TCommonDLL object binds 20 functions in its
// constructor and throws when the file, the library or a function is missing.
// The main window's binding (BindMainWindow) binds the same functions and
// SetDlina, in its own order, and reports a failure by a box instead.
//
// The two code modes live in the library and are shared by every binding of
// the process; code that works on another base sets them through ModesScope.
//
// Failures of the code functions (razl_NORM, upak_NORM, Sbor_NORM_up,
// sbor_NORM) throw ECommonDll; their callers take that for a bad code.

#include "platform/base/Exceptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>

class QLibrary;

class ECommonDll : public ELocException {
public:
    using ELocException::ELocException;
};

class TCommonDLL {
public:
    // Binds the library; throws ELocException with the binding's text.
    TCommonDLL();
    ~TCommonDLL();
    TCommonDLL(const TCommonDLL&) = delete;
    TCommonDLL& operator=(const TCommonDLL&) = delete;

    // The main window's binding. On a failure it resets the cursor, shows the
    // task-modal warning box and answers nullptr: the caller ends the program
    // without touching any function of the library.
    static std::unique_ptr<TCommonDLL> BindMainWindow();

    // The program folder: the one set here (tests, "--home"), else
    // $KALMORA_HOME, else the folder of the running executable.
    static QString ProgramDir();
    static void SetProgramDir(const QString& folder); // empty: back to the default
    static QString LibraryPath();                     // <program folder>/DLL/common.so

    // Single-instance checks (the title is passed through, the library ignores it).
    bool CheckRunExe(const QString& programName, const QString& title) const;
    bool CheckListRunExe(const QString& listFile, const QString& title) const;

    // Bound, not used by the system itself.
    QString FindFileDBF(const QString& folder, const QString& name) const;
    bool DeleteAllIndex(const QString& table) const;
    int RunExe(const QString& program, const QStringList& arguments, bool wait) const;
    QByteArray _var_UPAK() const;

    // Requires: the main window's binding (a TCommonDLL object does not bind it;
    // calling it there throws ECommonDll).
    QByteArray SetDlina(QByteArrayView text, int n) const;

    QByteArray Upacks_u(QByteArrayView text) const;
    QByteArray Upacks_r(QByteArrayView packed, int n) const;

    // code (OEM) -> decomposed text; subtype empty when the code is not one.
    QByteArray razl_NORM(QByteArrayView code, QByteArray& subtype, char kind) const;
    // decomposed text -> 10-byte key (OEM).
    QByteArray upak_NORM(QByteArrayView decomposed, char kind) const;
    // ANSI type letter + packed SBOR, TABL, POZ -> printable code (OEM).
    QByteArray Sbor_NORM_up(QByteArrayView key, char kind) const;
    // stored decomposed fields (OEM) -> printable code (OEM).
    QByteArray sbor_NORM(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz,
                         char kind) const;

    QByteArray ConvertApostrof(QByteArrayView text) const;
    QByteArray ConvertDoubleApostrof(QByteArrayView text) const;
    // ANSI type letter -> price-file kind ("e", "z", ...), empty for none.
    QByteArray TIP_fail(QByteArrayView letter) const;

    void SetKodRemontSbornik_GESN(bool on) const;
    bool GetKodRemontSbornik_GESN() const;
    bool IsUseBase2022() const;
    void SetupUseBase2022() const;
    void ClearUseBase2022() const;

    // Sets the library's modes for the lifetime of the object and puts the
    // previous ones back when it ends.
    class ModesScope {
    public:
        ModesScope(const TCommonDLL& dll, bool repair, bool base2022);
        ~ModesScope();
        ModesScope(const ModesScope&) = delete;
        ModesScope& operator=(const ModesScope&) = delete;

    private:
        const TCommonDLL& m_dll;
        bool m_repair;
        bool m_base2022;
    };

    struct Entries; // the bound functions (internal)

private:
    enum class Order { Object, MainWindow };
    enum class Failure { None, FileMissing, LoadFailed, FunctionMissing };
    struct Empty {};
    explicit TCommonDLL(Empty);
    // Loads the library and resolves the functions of the order; the name of
    // the first missing function comes back in missing.
    Failure Bind(Order order, QString& missing);

    QString m_description = QStringLiteral("TCommonDLL");
    std::unique_ptr<QLibrary> m_library;
    std::unique_ptr<Entries> m_entries;
};

// A text for a packed field of digits/2 bytes: in OEM, cut or blank-padded on
// the right to `digits` characters, then packed by the library.
QByteArray PackFieldText(const TCommonDLL& dll, const QString& text, int digits);
