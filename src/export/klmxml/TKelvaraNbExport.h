#pragma once
// TKelvaraNbExport: the unit rates of a base in the regional XML format, from
// the record of the current position (nbexport::TBaseNbExport). Under
// "File"/"Sprav" each position gives one "Норма" and, in the order of its
// resource lines, one "РасценкаНеучтМат" or "РасценкаУчтРес" each, linked
// by "КодТаблицы". One file for the run, or in folder mode one file per
// collection ("01.xml", "51р.xml" …), asking "Экспорт данных" before it
// replaces a file. A document is built in memory and written under a
// temporary name that takes the file's place only when the document is
// complete (the collection done, or CloseOutput); an exporter destroyed
// without CloseOutput leaves the file it was building unwritten.

#include "export/klmxml/KelvaraXml.h"
#include "export/nbexport/TBaseNbExport.h"

namespace klmxml {

class TKelvaraNbExport final : public nbexport::TBaseNbExport {
public:
    // singleFile false: target is the folder of the collections' files.
    void OpenOutput(const QString& target, bool singleFile) override;
    // Saves the document when it holds unsaved positions; throws
    // " Ошибка записи файла " + the name.
    void CloseOutput() override;
    void WriteNorm() override;

    const QString& ZoneName() const { return m_zoneName; }
    // The cut collection code; the cut table or position code.
    static QString CutSbornikKod(const QString& code);
    static QString CutKod(const QString& code);

private:
    void NewDocument(const QString& path);
    void ResetDocument();
    QString PriceOf(int index);
    void WriteResources(const QString& pozKod);

    XmlDocument m_doc;
    QString m_fileName;
    QString m_folderName;
    QString m_currentSbornik;
    QString m_zoneName;
    bool m_saved = false;
    bool m_replaceAll = false;
};

} // namespace klmxml
