#pragma once
// TNbContents: the contents of a base in memory. Every node with its stored
// parent and sort value (ID, DED and PORYADOK of n_tabl), the norms bound to
// nodes with their sort values (DED and PORYADOK of o_poz), and the counters
// that keep identifiers and sort values unique. Ids, codes and norm keys are
// bytes compared byte by byte (ids in OEM 866); names are 1251 text.
//
// Identifiers: a four-byte root prefix and an optional decimal number N
// (unsigned). Bits 0-13 of N are the node's own number under its prefix
// (1..9999); bits 14-31 the number k (1..262143) of a converted old root within
// its root code: the old root becomes code + (k << 14), its node n becomes
// code + ((k << 14) | n). Every report to the outside converts back.
//
// A node added under a main root with an id of one of its sub-roots is stored
// under that sub-root; the walk reports the main root again.
//
// The model is a value: a copy holds its own maps and an unstarted walk.
// Every failure throws EBaseLocExcept.

#include "contentsjobs/TNormContentsNode.h"
#include "core/TSortCode.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

class TNbContents {
public:
    // The collection type of a four-byte root (the base's code ranges);
    // false when no range holds it.
    using TypeOfRoot = std::function<bool(const QByteArray& root, uint8_t& type)>;

    static constexpr uint32_t MaxIdNumber = 9999;
    static constexpr uint32_t MaxNodeSort = 999999;
    static constexpr uint32_t MaxNormSort = 999999;
    static constexpr uint32_t GeneratedSortFlag = 0x100000;
    static constexpr uint32_t IdNumberMask = 0x3fff;
    static constexpr uint32_t OldRootShift = 14;
    static constexpr uint32_t MaxOldRootNumber = 0x3ffff;

    explicit TNbContents(TypeOfRoot codeRanges = {});
    TNbContents(const TNbContents& other);
    TNbContents& operator=(const TNbContents& other);

    void Clear();

    // ---- identifiers ----
    static QByteArray GetRootPrefix(const QByteArray& id);
    static uint32_t GetIdNumber(const QByteArray& id);
    static void SplitNodeId(const QByteArray& id, QByteArray& prefix, uint32_t& number);
    static bool IsNewFormatPrefix(const QByteArray& prefix);
    bool MapOldRoot(const QByteArray& root, bool bare, QByteArray& code, uint32_t& number);
    bool ConvertNodeId(QByteArray& id);
    void ToMainRootId(QByteArray& text) const;
    void ToOldRootId(QByteArray& text) const;
    static bool IsListedRootLetter(char oemLetter);
    uint32_t& NextOldRootNumber(const QByteArray& rootCode);
    void UpdateIdCounter(const QByteArray& id);
    uint32_t& NextIdNumber(const QByteArray& prefix);
    uint32_t GetRootIdCounter(const QByteArray& root) const;
    bool HasNumberedIds() const { return m_hasNumberedOldIds; }

    // ---- nodes ----
    void AddNode(char kind, const QByteArray& code, const QByteArray& name, const QByteArray& id,
                 const QByteArray& parentId, uint32_t sort, const QByteArray& sourceCode, uint32_t mask);
    // Mask 22 with exactNames, else 54.
    void AddNodeEx(char kind, const QByteArray& code, const QByteArray& name, const QByteArray& id,
                   const QByteArray& parentId, uint32_t sort, bool exactNames, const QByteArray& sourceCode);
    int Count() const { return int(m_nodes.size()); }

    // The walk in byte order of the ids; any change of the node set ends it.
    void First();
    bool AtEnd() const;
    void Next();
    bool GetCurrent(QByteArray& id, QByteArray& parentId, TNormContentsNode& node, uint32_t& sort) const;

    // Finds or creates the chain of nodes (top down) under a four-byte root;
    // answers how many were created.
    int EnsurePath(const QList<TNormContentsNode>& path, const QByteArray& root, QByteArray& lastId,
                   QByteArray& parentId);
    // The node of this kind whose code is the greatest not above the given one
    // (natural code order), of the same first character; an exact code wins.
    bool FindNodeByCode(char kind, const QByteArray& code, TNormContentsNode& node, QByteArray& id,
                        QByteArray& parentId, uint32_t& sort) const;
    int GetChildIds(const QByteArray& id, uint32_t depth, QList<QByteArray>& ids) const;
    bool GetParentId(const QByteArray& id, QByteArray& parentId) const;
    uint32_t GetNodeSort(const QByteArray& id) const;
    uint32_t& ChildSortCounter(const QByteArray& parentId, bool advance);
    uint32_t GetChildSortCounter(const QByteArray& id) const;

    // ---- norm bindings ----
    void BindNormSorted(const QByteArray& key, const QByteArray& nodeId, uint32_t sort);
    void BindNorm(const QByteArray& key, const QByteArray& nodeId);
    bool GetNormBinding(const QByteArray& key, QByteArray& nodeId, uint32_t& sort) const;
    bool GetNormNode(const QByteArray& key, QByteArray& nodeId) const;
    int RemoveOrphanBindings();
    static bool HasGeneratedSort(const std::map<QByteArray, uint32_t>& norms);
    // Modes: given plain, given listed, generated plain, generated listed.
    bool NormalizeNormSort(int givenPlain, int givenListed, int generatedPlain, int generatedListed);
    // The same operation under the name the collection import knows.
    bool RenumberNormSort(int givenPlain, int givenListed, int generatedPlain, int generatedListed)
    {
        return NormalizeNormSort(givenPlain, givenListed, generatedPlain, generatedListed);
    }
    const std::map<QByteArray, uint32_t>* NormsOf(const QByteArray& nodeId) const;

    // ---- whole-model operations ----
    TNbContents& Merge(const TNbContents& other);
    int RemoveEmptyNodes();
    void RebuildChildSortCounters();
    void NormalizeNodeSort();
    void RenumberNodeSort();
    // The ids renamed (old -> new); an id left as it was is not in it.
    std::map<QByteArray, QByteArray> RenumberContentsIds();

private:
    struct NodeEntry {
        TNormContentsNode node;
        QByteArray parent; // stored parent
    };
    using ChildMap = std::map<TNormContentsNode, QByteArray, TNormContentsNodeLess>;
    using Level = std::map<QByteArray, ChildMap>;
    using RootLevels = std::map<uint32_t, Level>;
    using CodeKey = std::pair<char, char>; // kind, first character of the code

    void nodesChanged();
    void ensureIndex() const;
    void rebuildLevelIndex() const;
    uint32_t nodeDepth(const NodeEntry& entry) const;
    void ensureCodeIndex() const;
    void bindCommon(const QByteArray& key, QByteArray& nodeId);
    QByteArray nodeIdOf(const QByteArray& prefix, uint32_t number) const;
    uint32_t ensureChildNode(const TNormContentsNode& node, const QByteArray& prefix, uint32_t k, uint32_t parentNumber,
                             bool first, ChildMap& children);

    TypeOfRoot m_codeRanges;
    mutable bool m_indexStale = true;
    mutable std::map<QByteArray, RootLevels> m_levelIndex;
    mutable bool m_codeIndexStale = true;
    mutable std::map<CodeKey, std::vector<std::pair<TSortCode, QByteArray>>> m_codeIndex; // by code, then id
    std::map<QByteArray, NodeEntry> m_nodes;
    std::map<QByteArray, QByteArray> m_normNodes;
    std::map<QByteArray, std::map<QByteArray, uint32_t>> m_nodeNorms;
    std::map<QByteArray, uint32_t> m_normSortCounters;
    std::map<QByteArray, uint32_t> m_idCounters;
    std::map<QByteArray, uint32_t> m_childSortCounters;
    std::map<QByteArray, uint32_t> m_nodeSorts;
    std::map<QByteArray, NodeEntry>::const_iterator m_cursor;
    bool m_walkStarted = false;
    std::map<QByteArray, QByteArray> m_rootOrigins;
    std::map<QByteArray, uint32_t> m_oldRootCounters;
    std::map<QByteArray, std::pair<QByteArray, uint32_t>> m_oldRoots;
    bool m_hasNumberedOldIds = false;
};
