#pragma once
// The four package table editors on the frame of db_pk_frame.h:
// db_pkKSH "標準単価　工種" (the work types), db_pkTNK "標準単価" (the
// standard item prices of a price group, with the current basic prices of
// their codes and the pick-back of the search windows), db_pkKJN "条件区分"
// (a work type's condition tree) and db_pkTAN "標準単価構成比" (a work
// type's composition rows with their check columns).
#include <cstdint>
#include <string>
#include <vector>

#include "pricedb/forms/db_pk_frame.h"
#include "shell/code_receiver.h"

namespace pricedb {

class db_pkKSH : public PackTableEditor {
public:
    db_pkKSH();
    // The XID each grid row belongs to (0: none yet), element r for row r.
    std::vector<int32_t> RowKeys;

protected:
    void loadEditor() override;
    void commitCell(int col, int row) override;
};

class db_pkTNK : public PackTableEditor, public shell::PriceCodeReceiver {
public:
    db_pkTNK();
    int16_t PriceGroupIndex = 0, PriceGroupId = 0, NumberRange = 0;
    std::vector<int32_t> RowKeys;  // the ID2 each row belongs to

    int32_t ownSheetCode() const override { return 0; }
    void takePriceCode(const std::string& code) override;

protected:
    void loadEditor() override;
    void commitCell(int col, int row) override;
    void listChosen(int index) override;
    void unloadEditor() override;

private:
    void ShowItemPrice(int32_t code, int item, int row);
};

// The two editors of one work type's tables.
class WorkTypeTableEditor : public PackTableEditor {
public:
    using PackTableEditor::PackTableEditor;
    int16_t EditorWorkTypeId = 0;
    std::vector<int16_t> WorkTypeIds;  // element k for list entry k
    std::string WorkTypeName, WorkTypeUnit;

protected:
    void loadEditor() override;
    void listChosen(int index) override;
    virtual std::string tableOf(int32_t xid) const = 0;
    virtual std::string loadOrder() const = 0;
    virtual void fillRow(const db::Recordset& rs, int row) = 0;
    virtual void chosen() {}
    std::string rowTable() const override { return tableOf(EditorWorkTypeId); }
};

class db_pkKJN : public WorkTypeTableEditor {
public:
    db_pkKJN();

protected:
    std::string tableOf(int32_t xid) const override { return ConditionTable(xid); }
    std::string loadOrder() const override;
    void fillRow(const db::Recordset& rs, int row) override;
    void commitCell(int col, int row) override;
};

class db_pkTAN : public WorkTypeTableEditor {
public:
    db_pkTAN();

protected:
    std::string tableOf(int32_t xid) const override { return CompositionTable(xid); }
    std::string loadOrder() const override;
    void fillRow(const db::Recordset& rs, int row) override;
    void commitCell(int col, int row) override;
    void chosen() override;

private:
    void ShowConditionName(int32_t id, int row);
    void RefreshRowChecks(int row);
};

}  // namespace pricedb
