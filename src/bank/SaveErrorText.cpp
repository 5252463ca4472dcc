/*
 * Turns the error of a failed save into a sentence for the user, falling back to the error's own
 * message.
 */
#include "bank/SaveErrorText.h"

#include <cerrno>

#include "bank/SafeFile.h"

std::string SaveErrorText(std::error_code error) {
    if (error == NotARegularFileError()) return "通常のファイルではありません。";
    // The errno constants below have their meaning only in these two categories; the same number
    // in another category would stand for something else.
    if (error.category() != std::generic_category() && error.category() != std::system_category())
        return error.message();
    switch (error.value()) {
        case EACCES:
        case EPERM:
            return "書き込む権限がありません。";
        case EROFS:
            return "読み取り専用の場所です。";
        case ENOSPC:
            return "ディスクの空きが足りません。";
        case EDQUOT:
            return "ディスクの使用量の上限を超えています。";
        case EFBIG:
            return "ファイルが大きすぎます。";
        case ENOENT:
        case ENOTDIR:
            return "保存先のフォルダーがありません。";
        case ENAMETOOLONG:
            return "ファイル名が長すぎます。";
        case EISDIR:
            return "同じ名前のフォルダーがあります。";
        case EIO:
            return "読み書きのエラーが起きました。";
        default:
            return error.message();
    }
}
