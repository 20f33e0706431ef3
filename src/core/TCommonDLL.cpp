#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"

#include "platform/commondll/CommonDllApi.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <span>

using namespace commondll_abi;

struct TCommonDLL::Entries {
    CheckRunExeFn CheckRunExe = nullptr;
    CheckListRunExeFn CheckListRunExe = nullptr;
    FindFileDBFFn FindFileDBF = nullptr;
    DeleteAllIndexFn DeleteAllIndex = nullptr;
    RunExeFn RunExe = nullptr;
    SetDlinaFn SetDlina = nullptr;
    razl_NORMFn razl_NORM = nullptr;
    Sbor_NORM_upFn Sbor_NORM_up = nullptr;
    upak_NORMFn upak_NORM = nullptr;
    Upacks_rFn Upacks_r = nullptr;
    Upacks_uFn Upacks_u = nullptr;
    _var_UPAKFn _var_UPAK = nullptr;
    ConvertApostrofFn ConvertApostrof = nullptr;
    ConvertDoubleApostrofFn ConvertDoubleApostrof = nullptr;
    TIP_failFn TIP_fail = nullptr;
    SetKodRemontSbornik_GESNFn SetKodRemontSbornik_GESN = nullptr;
    GetKodRemontSbornik_GESNFn GetKodRemontSbornik_GESN = nullptr;
    sbor_NORMFn sbor_NORM = nullptr;
    IsUseBase2022Fn IsUseBase2022 = nullptr;
    SetupUseBase2022Fn SetupUseBase2022 = nullptr;
    ClearUseBase2022Fn ClearUseBase2022 = nullptr;
};

namespace {

struct Slot {
    const char* name;
    void (*assign)(TCommonDLL::Entries& entries, QFunctionPointer fn);
};

template <auto Member> void assignEntry(TCommonDLL::Entries& entries, QFunctionPointer fn)
{
    using Fn = std::remove_reference_t<decltype(entries.*Member)>;
    entries.*Member = reinterpret_cast<Fn>(fn);
}

#define KALMORA_SLOT(name)                                                                                             \
    Slot                                                                                                               \
    {                                                                                                                  \
#name, &assignEntry < &TCommonDLL::Entries::name>                                                              \
    }

// The functions by group; the two bindings name them in their own orders
// (the first function missing is the one told).
const Slot kRunSlots[] = {
    KALMORA_SLOT(CheckRunExe),    KALMORA_SLOT(CheckListRunExe), KALMORA_SLOT(FindFileDBF),
    KALMORA_SLOT(DeleteAllIndex), KALMORA_SLOT(RunExe),
};
const Slot kSetDlinaSlot[] = {KALMORA_SLOT(SetDlina)};
const Slot kCodeSlots[] = {
    KALMORA_SLOT(razl_NORM),       KALMORA_SLOT(Sbor_NORM_up),
    KALMORA_SLOT(upak_NORM),       KALMORA_SLOT(Upacks_r),
    KALMORA_SLOT(Upacks_u),        KALMORA_SLOT(_var_UPAK),
    KALMORA_SLOT(ConvertApostrof), KALMORA_SLOT(ConvertDoubleApostrof),
    KALMORA_SLOT(TIP_fail),
};
const Slot kSborSlot[] = {KALMORA_SLOT(sbor_NORM)};
const Slot kRemontSlots[] = {KALMORA_SLOT(SetKodRemontSbornik_GESN), KALMORA_SLOT(GetKodRemontSbornik_GESN)};
const Slot kBase2022Slots[] = {KALMORA_SLOT(IsUseBase2022), KALMORA_SLOT(SetupUseBase2022),
                               KALMORA_SLOT(ClearUseBase2022)};

const std::span<const Slot> kObjectOrder[] = {kRunSlots, kCodeSlots, kSborSlot, kRemontSlots, kBase2022Slots};
const std::span<const Slot> kMainWindowOrder[] = {kRunSlots,    kSetDlinaSlot, kCodeSlots,
                                                  kRemontSlots, kSborSlot,     kBase2022Slots};

#undef KALMORA_SLOT

QString& programDirOverride()
{
    static QString folder;
    return folder;
}

QByteArray utf8Path(const QString& path)
{
    return QFile::encodeName(path);
}

// Calls a function with the text-result convention: a second call when the
// first buffer was too small; a negative answer is a failure.
template <class Call> QByteArray textResult(const char* name, Call&& call)
{
    char buffer[256];
    const int32_t n = call(buffer, int32_t(sizeof buffer));
    if (n < 0)
        throw ECommonDll(QStringLiteral("TCommonDLL: Ошибка в функции %1!").arg(QLatin1String(name)));
    if (n <= int32_t(sizeof buffer))
        return QByteArray(buffer, n);
    QByteArray out(n, Qt::Uninitialized);
    out.truncate(std::clamp(call(out.data(), n), 0, n));
    return out;
}

int32_t size(QByteArrayView text)
{
    return int32_t(text.size());
}

} // namespace

TCommonDLL::TCommonDLL(Empty) : m_entries(std::make_unique<Entries>()) {}

TCommonDLL::TCommonDLL() : TCommonDLL(Empty{})
{
    ui::cursor().setBusy();
    QString missing;
    const Failure failure = Bind(Order::Object, missing);
    ui::cursor().reset();
    const QString path = QDir::toNativeSeparators(LibraryPath());
    switch (failure) {
    case Failure::None:
        return;
    case Failure::FileMissing:
        throw ELocException(m_description + QStringLiteral(": Библиотека ") + path + QStringLiteral(" не найдена!"));
    case Failure::LoadFailed:
        throw ELocException(m_description + QStringLiteral(": Ошибка при загрузке библиотеки ") + path + u'!');
    case Failure::FunctionMissing:
        throw ELocException(m_description + QStringLiteral(": Не найдена функция: ") + missing + u'!');
    }
}

TCommonDLL::~TCommonDLL()
{
    if (m_library && m_library->isLoaded())
        m_library->unload();
}

std::unique_ptr<TCommonDLL> TCommonDLL::BindMainWindow()
{
    std::unique_ptr<TCommonDLL> dll(new TCommonDLL(Empty{}));
    QString missing;
    const Failure failure = dll->Bind(Order::MainWindow, missing);
    if (failure == Failure::None)
        return dll;
    const QString path = QDir::toNativeSeparators(LibraryPath());
    QString text;
    if (failure == Failure::FileMissing)
        text = QStringLiteral("Не найден файл:\n%1!").arg(path);
    else if (failure == Failure::LoadFailed)
        text = QStringLiteral("Не возможно загрузить библиотеку:\n%1!").arg(path);
    else
        text =
            QStringLiteral("Не найдена функция: ") + (missing == u"sbor_NORM" ? QStringLiteral("Sbor_NORM") : missing);
    ui::cursor().reset();
    ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    return nullptr;
}

TCommonDLL::Failure TCommonDLL::Bind(Order order, QString& missing)
{
    const QString path = LibraryPath();
    if (!QFileInfo(path).isFile())
        return Failure::FileMissing;
    m_library = std::make_unique<QLibrary>(path);
    if (!m_library->load())
        return Failure::LoadFailed;
    const auto bindAll = [&](const auto& groups) {
        for (const std::span<const Slot> group : groups)
            for (const Slot& slot : group) {
                const QFunctionPointer fn = m_library->resolve(slot.name);
                if (!fn) {
                    missing = QLatin1String(slot.name);
                    return Failure::FunctionMissing;
                }
                slot.assign(*m_entries, fn);
            }
        return Failure::None;
    };
    const Failure failure = order == Order::Object ? bindAll(kObjectOrder) : bindAll(kMainWindowOrder);
    if (failure != Failure::None) {
        *m_entries = Entries{};
        m_library->unload();
    }
    return failure;
}

QString TCommonDLL::ProgramDir()
{
    if (!programDirOverride().isEmpty())
        return programDirOverride();
    const QString home = qEnvironmentVariable("KALMORA_HOME");
    if (!home.isEmpty())
        return home;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

void TCommonDLL::SetProgramDir(const QString& folder)
{
    programDirOverride() = folder;
}

QString TCommonDLL::LibraryPath()
{
    return ProgramDir() + QStringLiteral("/DLL/common.so");
}

bool TCommonDLL::CheckRunExe(const QString& programName, const QString& title) const
{
    const QByteArray name = programName.toUtf8(), t = title.toUtf8();
    return m_entries->CheckRunExe(name.constData(), size(name), t.constData(), size(t)) != 0;
}

bool TCommonDLL::CheckListRunExe(const QString& listFile, const QString& title) const
{
    const QByteArray file = utf8Path(listFile), t = title.toUtf8();
    return m_entries->CheckListRunExe(file.constData(), size(file), t.constData(), size(t)) != 0;
}

QString TCommonDLL::FindFileDBF(const QString& folder, const QString& name) const
{
    const QByteArray f = utf8Path(folder), n = utf8Path(name);
    return QFile::decodeName(textResult("FindFileDBF", [&](char* out, int32_t cap) {
        return m_entries->FindFileDBF(f.constData(), size(f), n.constData(), size(n), out, cap);
    }));
}

bool TCommonDLL::DeleteAllIndex(const QString& table) const
{
    const QByteArray t = utf8Path(table);
    return m_entries->DeleteAllIndex(t.constData(), size(t)) != 0;
}

int TCommonDLL::RunExe(const QString& program, const QStringList& arguments, bool wait) const
{
    const QByteArray p = utf8Path(program), a = arguments.join(u'\n').toUtf8();
    return m_entries->RunExe(p.constData(), size(p), a.constData(), size(a), wait ? 1 : 0);
}

QByteArray TCommonDLL::_var_UPAK() const
{
    return textResult("_var_UPAK", [&](char* out, int32_t cap) { return m_entries->_var_UPAK(out, cap); });
}

QByteArray TCommonDLL::SetDlina(QByteArrayView text, int n) const
{
    if (!m_entries->SetDlina)
        throw ECommonDll(m_description + QStringLiteral(": Не найдена функция: SetDlina!"));
    return textResult(
        "SetDlina", [&](char* out, int32_t cap) { return m_entries->SetDlina(text.data(), size(text), n, out, cap); });
}

QByteArray TCommonDLL::Upacks_u(QByteArrayView text) const
{
    return textResult("Upacks_u",
                      [&](char* out, int32_t cap) { return m_entries->Upacks_u(text.data(), size(text), out, cap); });
}

QByteArray TCommonDLL::Upacks_r(QByteArrayView packed, int n) const
{
    return textResult("Upacks_r", [&](char* out, int32_t cap) {
        return m_entries->Upacks_r(packed.data(), size(packed), n, out, cap);
    });
}

QByteArray TCommonDLL::razl_NORM(QByteArrayView code, QByteArray& subtype, char kind) const
{
    char sub[16] = {};
    const QByteArray text = textResult("razl_NORM", [&](char* out, int32_t cap) {
        return m_entries->razl_NORM(code.data(), size(code), sub, int32_t(sizeof sub), kind, out, cap);
    });
    subtype = QByteArray(sub);
    return text;
}

QByteArray TCommonDLL::upak_NORM(QByteArrayView decomposed, char kind) const
{
    return textResult("upak_NORM", [&](char* out, int32_t cap) {
        return m_entries->upak_NORM(decomposed.data(), size(decomposed), kind, out, cap);
    });
}

QByteArray TCommonDLL::Sbor_NORM_up(QByteArrayView key, char kind) const
{
    return textResult("Sbor_NORM_up", [&](char* out, int32_t cap) {
        return m_entries->Sbor_NORM_up(key.data(), size(key), kind, out, cap);
    });
}

QByteArray TCommonDLL::sbor_NORM(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz,
                                 char kind) const
{
    return textResult("sbor_NORM", [&](char* out, int32_t cap) {
        return m_entries->sbor_NORM(tip.data(), size(tip), sbor.data(), size(sbor), tabl.data(), size(tabl), poz.data(),
                                    size(poz), kind, out, cap);
    });
}

QByteArray TCommonDLL::ConvertApostrof(QByteArrayView text) const
{
    return textResult("ConvertApostrof", [&](char* out, int32_t cap) {
        return m_entries->ConvertApostrof(text.data(), size(text), out, cap);
    });
}

QByteArray TCommonDLL::ConvertDoubleApostrof(QByteArrayView text) const
{
    return textResult("ConvertDoubleApostrof", [&](char* out, int32_t cap) {
        return m_entries->ConvertDoubleApostrof(text.data(), size(text), out, cap);
    });
}

QByteArray TCommonDLL::TIP_fail(QByteArrayView letter) const
{
    return textResult(
        "TIP_fail", [&](char* out, int32_t cap) { return m_entries->TIP_fail(letter.data(), size(letter), out, cap); });
}

void TCommonDLL::SetKodRemontSbornik_GESN(bool on) const
{
    m_entries->SetKodRemontSbornik_GESN(on ? 1 : 0);
}

bool TCommonDLL::GetKodRemontSbornik_GESN() const
{
    return m_entries->GetKodRemontSbornik_GESN() != 0;
}

bool TCommonDLL::IsUseBase2022() const
{
    return m_entries->IsUseBase2022() != 0;
}

void TCommonDLL::SetupUseBase2022() const
{
    m_entries->SetupUseBase2022();
}

void TCommonDLL::ClearUseBase2022() const
{
    m_entries->ClearUseBase2022();
}

TCommonDLL::ModesScope::ModesScope(const TCommonDLL& dll, bool repair, bool base2022)
    : m_dll(dll), m_repair(dll.GetKodRemontSbornik_GESN()), m_base2022(dll.IsUseBase2022())
{
    m_dll.SetKodRemontSbornik_GESN(repair);
    base2022 ? m_dll.SetupUseBase2022() : m_dll.ClearUseBase2022();
}

TCommonDLL::ModesScope::~ModesScope()
{
    m_dll.SetKodRemontSbornik_GESN(m_repair);
    m_base2022 ? m_dll.SetupUseBase2022() : m_dll.ClearUseBase2022();
}

QByteArray PackFieldText(const TCommonDLL& dll, const QString& text, int digits)
{
    QByteArray oem = CodePage::toOem(text).left(digits);
    if (oem.size() < digits)
        oem.append(QByteArray(digits - oem.size(), ' '));
    return dll.Upacks_u(oem);
}
