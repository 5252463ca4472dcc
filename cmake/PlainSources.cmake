# The wx-free sources, shared by the program's build and the stand-alone fuzzing build.
# MERIX_ROOT is the project's top folder. Each room uses only the rooms listed before it.
set(MERIX_TEXT_SOURCES
  ${MERIX_ROOT}/src/text/CString.cpp
  ${MERIX_ROOT}/src/text/CodePage.cpp
  ${MERIX_ROOT}/src/text/DialogUnits.cpp)
# The question record and bank, the test's draws, scores and bookkeeping, the most-missed rows.
set(MERIX_BANK_SOURCES
  ${MERIX_ROOT}/src/bank/CMerixData.cpp
  ${MERIX_ROOT}/src/bank/CQuestion.cpp
  ${MERIX_ROOT}/src/bank/EditHistory.cpp
  ${MERIX_ROOT}/src/bank/GraphGeometry.cpp
  ${MERIX_ROOT}/src/bank/GraphSummary.cpp
  ${MERIX_ROOT}/src/bank/MissScore.cpp
  ${MERIX_ROOT}/src/bank/MissedList.cpp
  ${MERIX_ROOT}/src/bank/QuestionChunks.cpp
  ${MERIX_ROOT}/src/bank/QuestionMarks.cpp
  ${MERIX_ROOT}/src/bank/TestBookkeeping.cpp
  ${MERIX_ROOT}/src/bank/TestDraw.cpp
  ${MERIX_ROOT}/src/bank/TestResult.cpp)
# The scanner and the three file formats, the file bytes and the safe save.
set(MERIX_FILES_SOURCES
  ${MERIX_ROOT}/src/files/FileBytes.cpp
  ${MERIX_ROOT}/src/files/FileWrites.cpp
  ${MERIX_ROOT}/src/files/NumberField.cpp
  ${MERIX_ROOT}/src/files/QuestionFile.cpp
  ${MERIX_ROOT}/src/files/ReadErrorText.cpp
  ${MERIX_ROOT}/src/files/RollbackCopy.cpp
  ${MERIX_ROOT}/src/files/SafeFile.cpp
  ${MERIX_ROOT}/src/files/SaveErrorText.cpp
  ${MERIX_ROOT}/src/files/ScoreLog.cpp
  ${MERIX_ROOT}/src/files/SettingsFile.cpp
  ${MERIX_ROOT}/src/files/TextScanner.cpp
  ${MERIX_ROOT}/src/files/TokenCursor.cpp
  ${MERIX_ROOT}/src/files/UserFolders.cpp
  ${MERIX_ROOT}/src/files/Utf16Mark.cpp)
# Files of the later rooms that hold no window code: built into their rooms and, for their
# plain tests, into the plain test program.
set(MERIX_WX_FREE_SOURCES
  ${MERIX_ROOT}/src/platform/PlaceBeside.cpp
  ${MERIX_ROOT}/src/app/CommandLine.cpp)
