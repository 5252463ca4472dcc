#pragma once
// The question file: its reader, its writer and the encoding of texts the format cannot hold.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bank/CQuestion.h"
#include "bank/QuestionChunks.h"
#include "files/SafeFile.h"
#include "text/CString.h"
#include "text/CodePage.h"

// Records whose quotes do not pair up as the writer puts them: a quote left open at the record's
// end, a quote that opens inside a field, or anything but a comma, the record's end or its own
// last carriage return after a closing quote. The reader takes them as the scanner gives them,
// which the writer would save reshaped.
struct UnpairedQuotes {
    static constexpr size_t kLinesNamed = 5;
    std::vector<size_t> lines;  // the lines (1-based, counted by line feeds) the first start on
    size_t nRecords = 0;        // all of them
};

// The questions of a question file's bytes, in file order, in one pass over them. A byte 0 is
// data like any other byte; a UTF-8 byte order mark at its start is passed over. Records end at
// a line feed that no plus sign precedes; fields are split at commas outside double quotes, as
// ExtractToken and ExtractQuotedToken would split them token by token. Missing fields are empty
// or 0, fields after the ninth are ignored, numbers are read by NumberFieldValue, and a comment
// whose second-to-last byte is a double quote loses that byte.
// The text's last byte is left out when it is a line feed or the quote that closes the last
// record's text; any other last byte is read. A text without a single line feed is read as if
// each carriage return were followed by one, when every record then pairs its quotes.
std::vector<std::unique_ptr<CQuestion>> ParseQuestionFile(std::string_view fileBytes);
std::vector<std::unique_ptr<CQuestion>> ParseQuestionFile(std::string_view fileBytes,
                                                          UnpairedQuotes& unpaired);

// The same reader for a file that arrives in blocks of any size: each record is taken apart as
// soon as its end has arrived, so only the record under way is held besides the questions.
class QuestionFileParser {
public:
    // The text's size in bytes when it is known before it arrives: the list of questions is
    // then sized once, from the first records, and a long record under way once.
    void Expect(size_t nBytes) {
        m_nExpected = nBytes;
        m_nTextBytes = nBytes;
        // The questions take more room than their records: a text's room is its bytes and more.
        m_chunks.Expect(nBytes);
    }
    void Feed(std::string_view block);
    // Feed for a block its caller has searched already: bHoldsNul tells that it holds a byte 0.
    void Feed(std::string_view block, bool bHoldsNul);
    // The questions of all the blocks fed, as ParseQuestionFile gives them for their bytes, and
    // with pUnpaired the records whose quotes do not pair up.
    std::vector<std::unique_ptr<CQuestion>> Finish(UnpairedQuotes* pUnpaired = nullptr);

private:
    // Passes over a byte order mark at the text's start, once, and takes what it held back.
    void CheckMark();
    // Holds back the last byte of bytes and scans the rest.
    void Take(std::string_view bytes);
    // Takes the records that end in bytes, all of which lie before the text's last byte, and
    // keeps the record they leave under way.
    void Scan(std::string_view bytes);
    void AddPending();
    // The text, none of whose bytes was a line feed, read with a line feed after each carriage
    // return: the questions, when all its records pair their quotes.
    std::optional<std::vector<std::unique_ptr<CQuestion>>> SplitAtCarriageReturns();
    // Counts the record at m_nLine among the unpaired ones unless its quotes pair up; with
    // bClosedAtEnd, a closing quote after its end was left out as the text's last byte.
    void CheckQuotes(std::string_view record, bool bClosedAtEnd = false);
    // A record at nFrom in bytes as the writer puts it, taken in one walk: where the next
    // record starts, or nFrom (nothing taken) for any other record or one that bytes do not
    // hold whole.
    size_t TakeWrittenRecord(std::string_view bytes, size_t nFrom);
    // One record, its plus signs gone. With pWritable, the record's own bytes, which its
    // fields' escape bytes may be left out of in place.
    void AddRecord(std::string_view record, char* pWritable = nullptr);
    // One record's texts (question, choices, comment) and numbers; source is the buffer that
    // the texts lie in, as far as they do.
    void AddQuestion(std::string_view (&texts)[6], int nAnswer, int nAnswered, int nCorrect,
                     std::string_view source);

    // Room for nMore bytes more of the record under way.
    void ReservePending(size_t nMore);
    // Sizes the list of questions from the records in the first nScanned bytes.
    void ReserveForExpected(size_t nScanned);

    std::vector<std::unique_ptr<CQuestion>> m_questions;
    QuestionChunks m_chunks;  // the questions' room

    size_t m_nExpected = 0;   // 0 once the list is sized, or when the size is unknown
    size_t m_nTextBytes = 0;  // the whole text's, or 0 when unknown
    size_t m_nScanned = 0;    // bytes scanned before the current ones
    std::string m_head;       // the text's first bytes, until the byte order mark is settled
    std::string m_pending;    // the bytes of the record under way, as they stand
    char m_chHeld = 0;        // the last byte so far, perhaps the text's last
    bool m_bHeld = false;
    bool m_bScanned = false;  // a byte before the last was scanned: there is a record
    bool m_bMarkChecked = false;
    bool m_bMayHoldNul = false;   // a block fed held a byte 0: texts are looked at
    bool m_bSawLineFeed = false;  // a byte fed was a line feed
    bool m_bSplitAtCr = true;     // a text without line feeds may be split at its CRs
    bool m_bClosedAtEnd = false;  // the last byte left out closed the last record's quote
    size_t m_nLine = 1;           // where the record under way starts
    UnpairedQuotes m_unpaired;
    std::string m_record;                 // record bytes that are not the file's as they stand
    std::array<std::string, 9> m_fields;  // field bytes that are not the record's as they stand
};

// Reads a question file in large blocks, parsing as it reads, and tells which code page its
// bytes are in (CodePage::Detect) and which records do not pair their quotes. False, with the
// reason in error, when the file cannot be read whole: as ReadFileBlocks, Utf16FileError for a
// file in UTF-16 (IsUtf16File), ENOMEM when its questions do not fit in memory.
struct QuestionFileContents {
    std::vector<std::unique_ptr<CQuestion>> questions;
    CodePage::Kind kind = CodePage::Kind::Cp932;
    UnpairedQuotes unpaired;
    std::error_code error;
};
bool ReadQuestionFile(const char* pszPath, QuestionFileContents& contents);

// Whether the writer puts a UTF-8 byte order mark before the questions though the file they came
// from had none: in UTF-8 (CodePage::Utf8), when the bytes it would write hold a byte above 0x7F
// and CodePage::Detect would take them for CP932 (too few characters of more than one byte, or
// too many ill-formed ones), so that they read back in UTF-8.
bool AddsUtf8Mark(const std::vector<std::unique_ptr<CQuestion>>& questions);

// The file's bytes for the questions: one record per question, texts quoted and passed through
// EncodeTextField, numbers as "%d", every record ended by "\r\n"; a UTF-8 byte order mark first
// when the loaded file had one or AddsUtf8Mark. No questions give no bytes (or the mark alone).
std::string FormatQuestionFile(const std::vector<std::unique_ptr<CQuestion>>& questions);

// The size of the pieces the writer hands on: small enough to stay in the processor's cache,
// large enough that a write call costs nothing beside its bytes.
constexpr size_t kQuestionFilePieceBytes = size_t{256} << 10;

// The same bytes, formatted a piece at a time and handed to sink in pieces of nPieceBytes (the
// last one shorter), so that the whole text is never held at once. Records and their bytes fall
// across pieces as they come. Stops when sink returns false.
void FormatQuestionFile(const std::vector<std::unique_ptr<CQuestion>>& questions,
                        const ByteSink& sink, size_t nPieceBytes = kQuestionFilePieceBytes);

// Saves the questions to the file at pszPath with WriteFileReplacing, each piece written as it
// is formatted. Once a mark that AddsUtf8Mark added is in the file, the bank is in
// CodePage::Utf8WithBom, as if loaded from it.
std::error_code WriteQuestionFile(const char* pszPath,
                                  const std::vector<std::unique_ptr<CQuestion>>& questions);

// A text as the writer puts it between quotes. The reader cannot keep a line feed, a double
// quote or a plus sign, so these become what reads back closest:
//   CR LF, a lone LF and a lone CR -> CR "+" LF, which reads back as a lone CR (a line break on
//                                     the pages; the file keeps its lines);
//   a double quote                  -> two apostrophes '';
//   a plus sign                     -> the full-width plus "＋" in the current code page.
// A text without CR, LF, double quote and plus sign is returned unchanged.
CString EncodeTextField(const CString& text);
