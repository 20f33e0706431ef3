#pragma once
// The index coefficients K2..K5 of the resources of an MTSN base, by ranges
// of resource codes ("Ind\K98_9801.dbf"), with the index file of the period.
//
// OpenKoefFile reads every range into memory in the order of the tag TSTP_I
// (TIP+SBOR+TABL+POZ); Find answers from them alone, const and without a
// cursor, so workers share one loaded object. GetKoefs puts a per-key cache
// in front of Find: an answer once given is given again until CloseFiles,
// OpenKoefFile or a successful OpenPeriodFile empties the cache.
//
// Codes are compared as the file stores them (code page 866 bytes): the
// letter unpadded, the collection, table and position padded with blanks to 3
// characters (longer parts stay whole).

#include "platform/dbf/Table.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class ClBaseNaklPribylForMTSN {
public:
    // One answer: the coefficients, whether a search was made and whether a
    // range held the code.
    struct SIndex {
        long double k2 = 0;
        long double k3 = 0;
        long double k4 = 0;
        long double k5 = 0;
        bool searched = false;
        bool found = false;
    };

    // Turns a stored coefficient field (blank-filled to 3 bytes) into its
    // plain packed form of 3 bytes. Bases this program writes store it
    // plain; a file enciphered elsewhere needs its own decoder. Equal stored
    // bytes give equal plain forms (a file's values are decoded once each).
    class KoefDecoder {
    public:
        virtual ~KoefDecoder() = default;
        virtual QByteArray Plain(QByteArrayView stored) const = 0;
    };
    class PlainKoefs : public KoefDecoder {
    public:
        QByteArray Plain(QByteArrayView stored) const override { return stored.toByteArray(); }
    };

    // A loaded row: its bounds as compared, its seek key at the stored
    // widths and its four coefficients.
    struct Range {
        std::string seekKey;
        std::string from;
        std::string to;
        QByteArray tipDo;
        long double k2 = 0, k3 = 0, k4 = 0, k5 = 0;
    };

    QString mName = QStringLiteral("Накладные и прибыль для МТСН");

    ClBaseNaklPribylForMTSN();
    ~ClBaseNaklPribylForMTSN();
    ClBaseNaklPribylForMTSN(const ClBaseNaklPribylForMTSN&) = delete;
    ClBaseNaklPribylForMTSN& operator=(const ClBaseNaklPribylForMTSN&) = delete;

    // Used by the next OpenKoefFile; null puts back the plain form.
    void SetDecoder(std::shared_ptr<const KoefDecoder> decoder);

    // Closes both files, forgets the ranges and empties the cache.
    void CloseFiles();
    // A missing file: warning box, false. Opening it empties the cache.
    bool OpenPeriodFile(const QString& path);
    // A missing file: warning box, false. Reads the ranges; the cache is
    // emptied whatever the result. A failure leaves the file closed.
    bool OpenKoefFile(const QString& path);
    bool IsPeriodFileOpen() const { return m_tablePeriod != nullptr; }
    bool IsKoefFileOpen() const { return m_tableKoef != nullptr; }

    // The coefficients of a code (its parts as the base stores them, the
    // letter in OEM). False while the coefficient file is closed (outputs
    // untouched), for the letter О (no cache entry) and when no range holds
    // the code (outputs 0).
    bool GetKoefs(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, const QByteArray& poz,
                  long double& k2, long double& k3, long double& k4, long double& k5);
    // The same look-up without the cache; safe from many threads at once.
    // False while closed and for the letter О, with out zeroed.
    bool Find(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, const QByteArray& poz,
              SIndex& out) const;

    bool HasKoef(const std::string& key) const;
    SIndex& GetKoef(const std::string& key);
    bool AddKoef(const std::string& key, const SIndex& entry);
    size_t CachedCount() const { return m_indexes.size(); }

    const std::vector<Range>& GetRanges() const { return m_ranges; }

private:
    struct Widths {
        int tip = 1, sbor = 3, tabl = 3, poz = 3;
    };
    // The upper-case OEM letter, or empty for the letter О.
    static QByteArray upperLetter(const QByteArray& tip);
    static std::string cacheKey(const QByteArray& letter, const QByteArray& sbor, const QByteArray& tabl,
                                const QByteArray& poz);
    bool open(std::unique_ptr<dbf::Table>& table, const QString& path) const;
    bool readRanges();
    // The row the tag's seek lands on; -1 for an empty file.
    qsizetype seek(const QByteArray& letter, const QByteArray& sbor, const QByteArray& tabl,
                   const QByteArray& poz) const;
    bool search(const QByteArray& letter, const std::string& key, const QByteArray& sbor, const QByteArray& tabl,
                const QByteArray& poz, SIndex& out) const;

    std::unique_ptr<dbf::Table> m_tablePeriod;
    std::unique_ptr<dbf::Table> m_tableKoef;
    std::shared_ptr<const KoefDecoder> m_decoder;
    Widths m_widths;
    std::vector<Range> m_ranges;
    std::unordered_map<std::string, SIndex> m_indexes;
};
