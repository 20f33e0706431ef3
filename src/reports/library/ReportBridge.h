#pragma once
// The one way to the report library. Every failure ends in an error box
// captioned with the program title; none leaves as an exception. A job
// without a tree loads nothing and says "Нет данных для выпуска выходного
// документа".

#include "reports/library/ReportAction.h"

#include <QString>

#include <vector>

class iReportElement;

struct ReportFolders {
    QString library;   // kept for the library's place; the linked action needs no file
    QString templates; // the templates folder
    QString templateName;
    QString ini;
    QString out;
    QString second; // the output folder again, unless the caller names another
};

// One run of the action over root. False when it failed (its box said why).
bool CreateReportFromDLL(ReportActionHost& host, iReportElement* root, const ReportFolders& folders);
// One output per tree: a single tree is one run; more are one prepared run,
// each output named by the tree's naming attribute or the default name.
// False when it failed (its box said why).
bool CreateReportsFromDLL(ReportActionHost& host, const std::vector<iReportElement*>& roots,
                          const ReportFolders& folders);

// Keeps the library and a prepared action between outputs. It keeps no
// pointer into the tree it was prepared with.
class CcReportCreator {
public:
    explicit CcReportCreator(ReportActionHost& host) : m_host(host) {}
    CcReportCreator(const CcReportCreator&) = delete;
    CcReportCreator& operator=(const CcReportCreator&) = delete;
    ~CcReportCreator() { Clear(); }

    // True when the action is prepared and its document file exists.
    bool Prepare(iReportElement* element, const ReportFolders& folders);
    bool Output(iReportElement* element);
    void Clear();

private:
    ReportActionHost& m_host;
    bool m_loaded = false;
    bool m_pool = false;
    iReportAction* m_object = nullptr;
    QString m_documentFile;
    QString m_defaultName;
    QString m_nameAttribute;
};

namespace report_messages {
inline const QString kNoLibrary = QStringLiteral("Не удалось загрузить Tabulon\\DLL\\Reports.dll");
inline const QString kNoEntry = QStringLiteral("Не удалось получить функцию GetProcAddress::_GetFactoryPool");
inline const QString kNoPool = QStringLiteral("Не удалось получить iFactoryPool");
inline const QString kNoAction = QStringLiteral("Ошибка создания CcReportAction как iBaseClass");
inline const QString kOutputFailed = QStringLiteral("Ошибка при выпуске выходного документа");
inline const QString kNotPrepared = QStringLiteral("Ошибка при задании параметров выходного документа");
inline const QString kNoData = QStringLiteral("Нет данных для выпуска выходного документа");
inline const QString kCaption = QStringLiteral("Редактор нормативных баз");
} // namespace report_messages
