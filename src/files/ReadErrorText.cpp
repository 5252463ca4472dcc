#include "files/ReadErrorText.h"

#include <cerrno>

#include "files/SaveErrorText.h"

std::string ReadErrorText(std::error_code error) {
    const bool bErrno =
        error.category() == std::generic_category() || error.category() == std::system_category();
    if (!bErrno) return SaveErrorText(error);
    switch (error.value()) {
        case ENOENT:
            return "ファイルが見つかりません。";
        case ENOTDIR:
            return "途中のフォルダーが見つかりません。";
        case EACCES:
        case EPERM:
            return "読み取る権限がありません。";
        case EISDIR:
            return "フォルダーです。";
        case ENXIO:
        case ENODEV:
            return "装置がありません。";
        // Said the same way for a save.
        case ENAMETOOLONG:
        case ENOMEM:
        case ENOBUFS:
        case EIO:
        case ELOOP:
        case EMFILE:
        case ENFILE:
        case EAGAIN:
        case EOVERFLOW:
        case EFBIG:
            return SaveErrorText(error);
        default:
            // Not the save's words for it, which may speak of where a file is saved.
            return "不明なエラー (番号 " + std::to_string(error.value()) + ")";
    }
}
