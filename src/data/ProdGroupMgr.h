#pragma once
// The contract product catalogue: groups in code order, each with its
// products, sizes and finishing methods in file order.
//
// The server sends "ContractProduct.xml" either whole ("<INIT>Y</INIT>") or
// as a change set ("<INIT>N</INIT>") to be merged onto the base copy that the
// download keeps in Done. Load_Base merges, and writes the resulting
// catalogue back over ContractProduct.xml without a tag, so that later loads
// read it as a whole catalogue. The base copy in Done is only ever read.
#include "data/ContractProdGroup.h"
#include "data/ContractProdIds.h"
#include "data/ContractProdText.h"
#include "data/RecordList.h"

#include <memory>
#include <string>

class CProdGroupMgr : public CRecordList<CContractProdGroup> {
public:
    // Reads the catalogue unless it is in memory already: a key that is not
    // empty and equals the loaded key reads nothing (also after a load that
    // found no file), and so does the empty key while the catalogue holds
    // groups. The key is the route id; it is not part of the file name.
    // 1 read (a whole catalogue or a merged change set is written back),
    // 0 nothing read (skipped, or neither a file nor a change set with
    // content; the catalogue in memory stays as it was), -1 a text that
    // does not parse (logged; nothing is written until the next load).
    int Load_Base(const std::string& key);
    int Load() { return Load_Base(""); }

    // Reads the base text as the whole catalogue (replacing every group), or,
    // when the base is empty, merges the change set onto the groups. 1 when
    // there was nothing to read or the text was read, -1 when it does not
    // parse (a whole catalogue is then empty).
    int Parse(const std::string& base, const std::string& changeSet);
    // Inserts after every group whose code is not greater; the list owns it.
    void AddGroupSorted(std::unique_ptr<CContractProdGroup> group);
    // Merges a group of a change set: into the group with the same code (its
    // description, new products, and the codes, type, sizes and finishing
    // methods of known products; a known product keeps its price), else
    // inserted in code order.
    void MergeGroup(std::unique_ptr<CContractProdGroup> group);

    // Remembers the key as loaded and writes the catalogue through the safe
    // write. False when the write fails, and when the last Load_Base found a
    // text it could not read (the file is kept as it is).
    bool Save(const std::string& key);
    // "<CRP>", every group's element, "\r\n</CRP>".
    std::string ToXml() const;

    CContractProdGroup* FindGroupByDescription(const std::string& description) const;
    // The group whose code, one blank and description make the text (the
    // form in which the contract product wizard lists the groups).
    CContractProdGroup* FindGroupByDisplayText(const std::string& text) const;
    static CContractProd* FindProductByCode(const ObjectList<CContractProd>& products, const std::string& code);
    static CContractProd* FindProductByDescription(const ObjectList<CContractProd>& products,
                                                   const std::string& description);

    // The codes and description of the first product with the id; null when
    // no product has it. A size or finishing method the product lacks gives
    // an empty code.
    std::unique_ptr<CContractProdText> DescribeProduct(int productId, int sizeId, int fmId) const;
    // The ids of the first product with the code that has both the size code
    // and the finishing-method code; null when none has.
    std::unique_ptr<CContractProdIds> FindProductIds(const std::string& productCode, const std::string& sizeCode,
                                                     const std::string& fmCode) const;

    static const ListFileRule kFile;

private:
    struct Texts {
        std::string base;
        std::string changeSet;
        bool changed = false;
        std::string unreadable;  // why a file of the catalogue could not be read
    };
    Texts ReadTexts() const;
    std::string CataloguePath() const;
    std::string BaseCopyPath() const;

    // Set by a load that found a text it could not read: the catalogue file
    // may hold what can still be recovered, so it is not written over.
    bool m_keepFile = false;
};
