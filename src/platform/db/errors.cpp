/*
 * Raises the layer's failures as vb::PlatformError and words the recordset numbers here, leaving
 * the rest to vb::errorText.
 */
#include "platform/db/errors.h"

namespace db {

void raise(int number, const std::string& text) { throw vb::PlatformError(number, text); }

std::string errorText(int number) {
    switch (number) {
    case err::NoCurrentRecord:
        return "BOF と EOF のいずれかが True になっているか、または現在のレコードが削除されています。"
               "要求された操作には、現在のレコードが必要です。";
    case err::ItemNotFound:
        return "要求された名前、または序数に対応する項目がコレクションで見つかりません。";
    case err::NotUpdatable:
        return "このデータベースは読み取り専用です。更新はできません。";
    case err::RowChanged:
        return "更新する行が見つかりません。最後に読み取った後に削除された可能性があります。";
    case err::ObjectClosed:
        return "オブジェクトが閉じている場合は、操作は許可されません。";
    default:
        // The vb:: is needed: unqualified, the name would find this function again and recurse
        // without end.
        return vb::errorText(number);
    }
}

}  // namespace db
