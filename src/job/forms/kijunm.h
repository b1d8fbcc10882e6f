#pragma once
// KIJUNm "低入札価格調査基準値": the editor of the low-bid threshold rules of
// kijun.mas. A rule number opens the rule (or a new one at a free number);
// 登録 writes the record as typed (its filler bytes kept), 削除 clears it after
// a question, 中止 leaves the file alone. The list shows every rule in use.
// The file is opened and closed within each command.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_text.h"

namespace job {

class KIJUNm : public ui::Form {
public:
    KIJUNm();

    ui::ImText imText2;  // No
    ui::ImText imText1;  // 摘要
    ui::Label LabelNo, LabelName;
    ui::Grid ss;   // the rule open: percentages and the setting range
    ui::Grid ss2;  // the rules in use
    ui::CommandButton ComPUT, ComCANCEL, ComCUT, FormCancel;

    int KijunEditNo = 0;

    void FillKijunList();
    void ShowKijunRule(const struct KijunRecord& r);
    void ClearKijunEdit();
    void OpenRuleNumber();
    void SaveRule();
    void CancelEdit();
    void DeleteRule();

protected:
    void Form_Load() override;

private:
    void toChoosing(bool emptyNumber);
};

}  // namespace job
