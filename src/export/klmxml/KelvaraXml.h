#pragma once
// What the regional XML format is written with: the document writer (declaration
// "windows-1251", element text with "&", "<" and ">" escaped, elements only,
// no attributes) and the names a collection code gives: the territorial
// system ("ТЕР-2001" …) and the file of folder mode.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace klmxml {

// A document of nested elements written whole as 1251 bytes.
class XmlDocument {
public:
    // Opens an element under the one open; the root first.
    void Open(const QString& name);
    // An element holding text only, under the one open.
    void Text(const QString& name, const QString& text);
    void Close();
    // The document (every element closed), with its declaration and CR LF line ends.
    QByteArray Bytes() const;

private:
    struct Node {
        QString name;
        QString text;
        bool leaf = false;
        std::vector<size_t> children;
    };
    void write(QByteArray& out, size_t node, int depth) const;
    std::vector<Node> m_nodes;
    std::vector<size_t> m_open;
};

// The element text with "&", "<" and ">" as entities.
QString Escaped(const QString& text);

// "ТЕР-2001", "ТЕРм-2001", "ТЕРп-2001" or "ТЕРр-2001" for a collection code;
// nullopt for a code of another kind.
std::optional<QString> MakeSystemName(const QString& sbornikKod);
// The file name of a collection in folder mode ("01.xml", "01м.xml", …);
// nullopt for a code of another kind.
std::optional<QString> MakeFileName(const QString& sbornikKod);
// The text that ends the export for a code of another kind.
QString UnsupportedKindText(const QString& sbornikKod);

} // namespace klmxml
