/*
 * Turns the error of a save into the sentence its user reads. SaveErrorText tests for the saver's
 * own errors first, then looks errno values up in ReasonForErrno, and falls back to the bare
 * number. ReadErrorText passes some codes on to it, so the wording of those has to suit a read as
 * well.
 */
#include "files/SaveErrorText.h"

#include <cerrno>

#include "files/SafeFile.h"

namespace {

// Returns null for a value without its own words, which leaves the numbered text to the caller.
const char* ReasonForErrno(int nError) {
    switch (nError) {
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
        case EOVERFLOW:
            return "ファイルが大きすぎます。";
        // A save creates a target that is missing, so ENOENT is worded as a missing folder.
        case ENOENT:
        case ENOTDIR:
            return "保存先のフォルダーがありません。";
        case ENAMETOOLONG:
            return "ファイル名が長すぎます。";
        case EISDIR:
        case ENOTEMPTY:
            return "同じ名前のフォルダーがあります。";
        case EIO:
            return "読み書きのエラーが起きました。";
        case ELOOP:
            return "シンボリックリンクのたどり先が深すぎるか、循環しています。";
        case ETXTBSY:
        case EBUSY:
            return "ファイルが使用中です。";
        case EEXIST:
            return "同じ名前のファイルがすでにあります。";
        case EXDEV:
            return "別のファイルシステムをまたいで保存することはできません。";
        case EMLINK:
            return "リンクの数が上限に達しています。";
        case EINVAL:
        // On Linux ENOTSUP has the same value as EOPNOTSUPP, and EWOULDBLOCK the same as EAGAIN,
        // so a case for either would be a duplicate and not compile.
        case EOPNOTSUPP:
            return "保存先のファイルシステムがこの操作に対応していません。";
        case EMFILE:
        case ENFILE:
            return "開いているファイルが多すぎます。";
        case ENOMEM:
        case ENOBUFS:
            return "メモリーが足りません。";
        case EINTR:
            return "保存が中断されました。";
        case EAGAIN:
            return "ファイルが一時的に使えません。";
        case ENXIO:
        case ENODEV:
            return "保存先の装置がありません。";
        case EUCLEAN:
            return "保存先のファイルシステムが壊れています。";
        case ESTALE:
            return "ネットワーク上のファイルが無効になりました。";
        case ETIMEDOUT:
            return "保存先が応答しません。";
        case ENOTCONN:
        case ENOLINK:
        case ECOMM:
        case EREMOTEIO:
        case ENETDOWN:
        case ENETUNREACH:
        case EHOSTDOWN:
        case EHOSTUNREACH:
        case ECONNRESET:
        case ECONNABORTED:
            return "保存先との接続が切れました。";
        case ENOLCK:
            return "ファイルをロックできません。";
        default:
            return nullptr;
    }
}

}  // namespace

std::string SaveErrorText(std::error_code error) {
    // Equality covers the category as well as the value: this error's value is 1, which as an
    // errno on Linux would be EPERM.
    if (error == NotARegularFileError()) return "通常のファイルではありません。";
    if (error == RollbackCopyInTheWayError())
        return "前回中断された保存の控えが残っているため、上書きしませんでした。"
               "ファイルを開き直すと、元に戻すかどうかを選べます。";
    // The value is the errno that stopped the copy, so it is wrapped again as a generic error and
    // explained after the first sentence. ENOSPC, for example, adds the words for a full disk. The
    // generic category fails this test, so the call nests only once.
    if (IsRollbackCopyError(error))
        return "変更前の内容の控えをキャッシュフォルダーに作れなかったため、ファイルは変更していま"
               "せん。" +
               SaveErrorText(std::error_code(error.value(), std::generic_category()));
    // Values of other categories are not errno numbers and must not be looked up as such.
    const bool bErrno =
        error.category() == std::generic_category() || error.category() == std::system_category();
    if (const char* reason = bErrno ? ReasonForErrno(error.value()) : nullptr) return reason;
    return "不明なエラー (番号 " + std::to_string(error.value()) + ")";
}
