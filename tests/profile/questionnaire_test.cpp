/*
 * Plays scripted keys to run_profile_questionnaire and checks the screen, the ProgramState and the
 * profile file that result. Tests of a finished questionnaire use run(), which also demands that
 * no key is left over. Tests of a moment in the middle let the script run out: the next wait for a
 * key throws KeyScriptExhausted, and the screen stands as the observer would see it at that
 * question. The questionnaire creates its temporary file before the first question, writes the
 * head after the information lines and replaces the old profile once the field order is settled,
 * so stopping anywhere earlier must leave the old file untouched.
 */
#include "profile/questionnaire.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/text.h"
#include "console/key_source.h"
#include "profile/profile_file.h"
#include "profile/profile_litter.h"
#include "profile/profile_writer.h"
#include "support/sample_profile.h"
#include "support/screen_picture.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

using testing::codes_of;
using testing::InTempDir;
using testing::picture;
using testing::screen_picture;
using testing::TestConsole;
using namespace std::string_literals;

// The answers before the field order: name, identifier, three address lines, e-mail, and the
// information lines ended by an empty one.
const std::string IDENTITY_KEYS =
    "  Jane Observer  <Enter>jd<Enter>1 Sun Street<Enter><Enter>Utopia<Enter>"
    "jane@example.org<Enter>Refractor 80 mm<Enter>  Projection<Enter><Enter>";
// What IDENTITY_KEYS must produce. The name is asked first but the identifier is stored first;
// "jd" is put in upper case and padded to four characters, and the blanks around the name and
// before "Projection" are gone.
const std::string HEAD =
    "JD  \r\nJane Observer\r\n1 Sun Street\r\n\r\nUtopia\r\njane@example.org\r\n"
    "Refractor 80 mm\r\nProjection\r\n//END\r\n";

class Questionnaire : public InTempDir {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    set_start_up_values(state);
  }

  // Runs the questionnaire on the keys; every key must be used.
  void run(const std::string& keys) {
    // A new console gives each run an empty screen, a bell count of zero and its own keys, while
    // the state carries over from an earlier run in the same test.
    test = std::make_unique<TestConsole>(keys);
    run_profile_questionnaire(test->console, state);
    EXPECT_EQ(test->keys.remaining(), 0u) << "keys left over";
  }

  std::string profile_bytes() const { return read_file(PROFILE_FILE_NAME); }

  std::unique_ptr<TestConsole> test;
  ProgramState state;
};

TEST_F(Questionnaire, TakesTheStandardOrderAndReplacesTheOldProfile) {
  write_file(PROFILE_FILE_NAME, "old profile that failed to load\r\n");
  // The one Enter after the identity answers the question about the standard order; an empty
  // answer there means yes.
  run(IDENTITY_KEYS + "<Enter>");

  EXPECT_EQ(profile_bytes(), HEAD + "DAY\r\nSEE\r\nUT\r\nG\r\nS\r\nW\r\nNG\r\nSG\r\nNS\r\nSS\r\n");
  EXPECT_EQ(testing::temporary_profiles_in("."), std::vector<std::string>{});
  const ObserverProfile& p = state.profile;
  EXPECT_EQ(p.observer_name, "Jane Observer");
  EXPECT_EQ(p.observer_id, "JD  ");
  EXPECT_EQ(p.address2, "");
  ASSERT_EQ(p.NINFO, 2);
  EXPECT_EQ(p.info_lines[1], "Projection");
  EXPECT_EQ(codes_of(p.field_order), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(state.numeric_substitution, "");  // not asked
}

TEST_F(Questionnaire, AsksForTheIdentityOnAClearedScreen) {
  // The script ends after the first information line, which stops the questionnaire while it waits
  // for the second.
  test = std::make_unique<TestConsole>(
      "Jane<Enter>jd<Enter>a1<Enter>a2<Enter>a3<Enter>mail<Enter>Info<Enter>");
  // This line must be missing from the picture below, which proves that the screen was cleared.
  test->screen.write_line("left from before the run");
  EXPECT_THROW(run_profile_questionnaire(test->console, state), KeyScriptExhausted);
  // The next information line is being asked at the start of row 13, its blank cell
  // highlighted.
  const std::string expected = picture({
      "",
      "Your name = Jane",
      "",
      "Your QUELM observer I.D. = jd",
      "",
      "Address (line 1 of 3) = a1",
      "Address (line 2 of 3) = a2",
      "Address (line 3 of 3) = a3",
      "e-mail address = mail",
      "Please enter any additional information which",
      "you wish included in your reports:",
      "Info",
      "^■",
  });
  // The screen shows the identifier as typed, "jd"; the upper case and the padding go into the
  // stored value.
  EXPECT_EQ(screen_picture(test->screen), expected);
}

TEST_F(Questionnaire, ShowsTheStandardOrderBelowTheIdentity) {
  run("Jane<Enter>jd<Enter>a1<Enter>a2<Enter>a3<Enter>mail<Enter>Info<Enter><Enter>y<Enter>");
  // Three rows have scrolled away at the top (the empty row, the name and the row below it).
  const std::string expected = picture({
      "Your QUELM observer I.D. = jd",
      "",
      "Address (line 1 of 3) = a1",
      "Address (line 2 of 3) = a2",
      "Address (line 3 of 3) = a3",
      "e-mail address = mail",
      "Please enter any additional information which",
      "you wish included in your reports:",
      "Info",
      "",
      "The STANDARD order for entering data fields is:",
      "    1. Day",
      "    2. Seeing",
      "    3. UT (Universal Time)",
      "    4. G   groups",
      "    5. S   spots",
      "    6. W   Wolf number (= 10 * G + S)",
      "    7. NG  northern groups",
      "    8. SG  southern groups",
      "    9. NS  northern spots",
      "   10. SS  southern spots",
      "   11. Remark",
      "",
      "Do you want to enter fields in the standard order? y",
      "^",
  });
  EXPECT_EQ(screen_picture(test->screen), expected);
  // The list on the screen has Remark as number 11, but the standard order stored in the profile
  // ends with the ten fields before it.
  EXPECT_EQ(state.profile.field_order.NFIELDS, 10);
}

TEST_F(Questionnaire, LetsTheObserverChooseAnOrderOfTheirOwn) {
  // Slot 1 is DAY from the start, so typing "day" is refused. "remark" is accepted but takes no
  // slot, which is why field 4 is asked again; "r" then gives Wolf number, 6, and "dum" the
  // placeholder, 11. G may be chosen twice. Up is refused with a bell, and the empty answer at
  // field 8 ends the choice with seven fields.
  run(IDENTITY_KEYS + "n<Enter>" +
      "see<Enter>n<Enter>ut<Enter>day<Enter>remark<Enter>r<Enter>dum<Enter>g<Enter>g<Enter>"
      "<Up><Enter>");
  const std::string expected = picture({
      // The first line of the cleared screen has scrolled away.
      "fields.  Note that the DAY must be the first",
      "field, and the REMARK must be the last.",
      "",
      "Select the fields, in order, from the following list:",
      "SEE      seeing                  NG      north groups",
      "UT       Universal Time          SG      south groups",
      "G        groups                  NS      north spots",
      "S        spots                   SS      south spots",
      "R, W     Wolf number             REMARK  other fields",
      "",
      "Field #  1 = Day",
      "Field #  2 = see",
      "Numeric substitution? n",
      "Field #  3 = ut",
      "Field #  4 = day",
      "Invalid field!",
      "Field #  4 = remark",
      "Field #  4 = r",
      "Field #  5 = dum",
      "Field #  6 = g",
      "Field #  7 = g",
      "Field #  8 =",
      "Invalid field!",
      "Field #  8 =",
      "^",
  });
  EXPECT_EQ(screen_picture(test->screen), expected);
  EXPECT_EQ(test->screen.bell_count(), 2u);  // DAY and the Up arrow
  EXPECT_EQ(codes_of(state.profile.field_order), (std::vector<int>{1, 2, 3, 6, 11, 4, 4}));
  // The answer "n" is stored in upper case. It is asked for right after the seeing field is
  // chosen.
  EXPECT_EQ(state.numeric_substitution, "N");
  // The placeholder column is not kept in the file.
  EXPECT_EQ(profile_bytes(), HEAD + "DAY\r\nSEE\r\nUT\r\nW\r\nG\r\nG\r\n");
}

TEST_F(Questionnaire, EndsTheChoiceOnceSlotElevenIsFilled) {
  // DAY and the ten keywords here fill the eleven slots, so no closing Enter is scripted: one more
  // question would find no key and throw. SEE is chosen twice, and the question about numeric
  // substitution comes both times; the empty second answer counts as yes.
  run(IDENTITY_KEYS + "n<Enter>" +
      "see<Enter>n<Enter>SEE<Enter><Enter>ut<Enter>g<Enter>s<Enter>w<Enter>ng<Enter>sg<Enter>"
      "ns<Enter>ss<Enter>");
  EXPECT_EQ(codes_of(state.profile.field_order),
            (std::vector<int>{1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(state.numeric_substitution, "Y");  // the second answer stands
  // The cursor has moved to the row below, so the last question asked is one row up.
  EXPECT_EQ(test->screen.row_text(test->screen.cursor_row() - 1, 1, 15), "Field # 11 = ss");
  EXPECT_EQ(profile_bytes(),
            HEAD + "DAY\r\nSEE\r\nSEE\r\nUT\r\nG\r\nS\r\nW\r\nNG\r\nSG\r\nNS\r\nSS\r\n");
}

class QuestionnaireEndOfChoice : public Questionnaire,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(QuestionnaireEndOfChoice, AtFieldTwoLeavesOnlyTheDay) {
  // Set beforehand to show that the answer is left alone when the seeing field is never chosen.
  state.numeric_substitution = "N";
  run(IDENTITY_KEYS + "no<Enter>" + GetParam());
  EXPECT_EQ(codes_of(state.profile.field_order), (std::vector<int>{1}));
  // The slot still holds its start-up value although NFIELDS is 1, so code that uses the order has
  // to stop at NFIELDS.
  EXPECT_EQ(state.profile.field_order.slot(2), FieldCode::SEE);  // slots beyond stay
  EXPECT_EQ(state.numeric_substitution, "N");
  EXPECT_EQ(profile_bytes(), HEAD + "DAY\r\n");
}

// Esc ends the choice even with an "x" already typed, and the typed letter is thrown away. An
// answer of blanks counts as empty.
INSTANTIATE_TEST_SUITE_P(Answers, QuestionnaireEndOfChoice,
                         ::testing::Values("<Enter>", "<Esc>", "   <Enter>", "x<Esc>"));

struct IdCase {
  const char* keys;
  const char* stored;
};

class QuestionnaireIdentifier : public Questionnaire,
                                public ::testing::WithParamInterface<IdCase> {};

TEST_P(QuestionnaireIdentifier, IsAlwaysFourCharacters) {
  // The last two Enters are the empty information line that ends the list and the yes to the
  // standard order.
  run(std::string("Jane<Enter>") + GetParam().keys + "a1<Enter>a2<Enter>a3<Enter>m<Enter>" +
      "<Enter><Enter>");
  EXPECT_EQ(state.profile.observer_id, GetParam().stored);
  // Four characters and the line end make six bytes, so a shorter or longer identifier would fail
  // here.
  EXPECT_EQ(profile_bytes().substr(0, 6), std::string(GetParam().stored) + "\r\n");
}

// Trailing blanks in the answer make no difference: "ab" and "ab  " are both stored as "AB  ".
INSTANTIATE_TEST_SUITE_P(Cases, QuestionnaireIdentifier,
                         ::testing::Values(IdCase{"abcd<Enter>", "ABCD"},
                                           IdCase{"ab<Enter>", "AB  "},
                                           IdCase{"ab  <Enter>", "AB  "},
                                           IdCase{"x9z<Enter>", "X9Z "}));

// An I.D. of anything but letters and digits, or of none at all, is refused on the status line
// and asked again; the message goes once an I.D. is taken.
TEST_F(Questionnaire, RefusesAnIdentifierThatIsNotLettersAndDigits) {
  // An answer of five or more characters is refused here, not cut to four as read_profile does
  // with a line in the file. A blank between letters is refused too, and four blanks count as no
  // answer.
  for (const char* typed : {"12345", "abcdef", "A B", "ab c", "Jane Observer", "", "    "}) {
    test = std::make_unique<TestConsole>("Jane<Enter>" + std::string(typed) + "<Enter>");
    EXPECT_THROW(run_profile_questionnaire(test->console, state), KeyScriptExhausted);
    EXPECT_EQ(trim(test->screen.row_text(22)), "Invalid I.D.!") << typed;
  }

  // The keys marked Ahead are already waiting when "x9-z" is refused. Were they kept, "a1" would
  // pass as an identifier the observer never meant for this question. "a/" is typed after that and
  // refused in turn.
  test = std::make_unique<TestConsole>("Jane<Enter>x9-z<Enter>" +
                                       std::string("<Ahead>a<Ahead>1<Ahead><Enter>") + "a/<Enter>");
  EXPECT_THROW(run_profile_questionnaire(test->console, state), KeyScriptExhausted);
  EXPECT_EQ(trim(test->screen.row_text(22)), "Invalid I.D.!");
  EXPECT_EQ(test->screen.cursor_row(), 4);  // asked again on its own row; a1 was thrown away
  // "Your QUELM observer I.D. = " is 27 characters long, so the answer starts in column 28.
  EXPECT_EQ(test->screen.cursor_column(), 28);

  test = std::make_unique<TestConsole>("Jane<Enter>x9-z<Enter>X9Z<Enter>");
  EXPECT_THROW(run_profile_questionnaire(test->console, state), KeyScriptExhausted);
  // The identifier is in the state as soon as it is accepted, although this run stops at the first
  // address line.
  EXPECT_EQ(state.profile.observer_id, "X9Z ");
  EXPECT_EQ(trim(test->screen.row_text(22)), "");
  EXPECT_EQ(test->pause.count, 1);
  EXPECT_EQ(test->screen.cursor_row(), 6);  // the first address line
}

// The name, the address lines and the e-mail keep 50 characters, as many as their field shows:
// a further character rings the bell and is not drawn.
TEST_F(Questionnaire, TheIdentityLinesTakeFiftyCharacters) {
  // The fiftieth character differs from the others, so the test notices if it is lost or if a
  // later key replaces it.
  const std::string fifty = std::string(49, 'n') + "N";
  test = std::make_unique<TestConsole>(fifty + "KLMNO<Enter>jd<Enter>a1<Enter>a2<Enter>" + fifty +
                                       "x<Enter>m<Enter>");
  EXPECT_THROW(run_profile_questionnaire(test->console, state), KeyScriptExhausted);
  EXPECT_EQ(state.profile.observer_name, fifty);
  EXPECT_EQ(state.profile.address3, fifty);
  EXPECT_EQ(trim(test->screen.row_text(2)), "Your name = " + fifty);
  EXPECT_EQ(trim(test->screen.row_text(8)), "Address (line 3 of 3) = " + fifty);
  // Five for the surplus "KLMNO" of the name and one for the "x" after the third address line.
  EXPECT_EQ(test->screen.bell_count(), 6u);
}

// Up goes back one answer and Enter takes the answers shown again; Up at the first question
// only rings the bell. No key is ever stored as an answer.
TEST_F(Questionnaire, UpGoesBackAndKeepsWhatWasTyped) {
  // The first Up has nowhere to go and rings the bell. From the second address line three Ups lead
  // back to the name, where Home and "Joan" replace "Jane"; three Enters then accept the name,
  // identifier and first address line. Later two Ups go from the second information line to the
  // e-mail, and two Enters return. Esc at the third information line ends the list and keeps what
  // was entered, unlike Esc at an identity question.
  run("<Up>Jane<Enter>jd<Enter>a1<Enter><Up><Up><Up><Home>Joan<Enter><Enter><Enter>a2<Enter>"
      "a3<Enter>"
      "m<Enter>first<Enter><Up><Up><Enter><Enter>second<Enter><Esc>y<Enter>");
  EXPECT_EQ(test->screen.bell_count(), 1u);
  EXPECT_EQ(state.profile.observer_name, "Joan");
  EXPECT_EQ(state.profile.observer_id, "JD  ");
  ASSERT_EQ(state.profile.NINFO, 2);
  EXPECT_EQ(state.profile.info_lines[0], "first");
  EXPECT_EQ(state.profile.info_lines[1], "second");
  const std::string head = "JD  \r\nJoan\r\na1\r\na2\r\na3\r\nm\r\nfirst\r\nsecond\r\n//END\r\n";
  EXPECT_EQ(profile_bytes().substr(0, head.size()), head);
  for (const char c : profile_bytes()) {
    // Esc is 27, below 32, so a key stored as text would be caught here.
    EXPECT_TRUE(c >= 32 || c == '\r' || c == '\n') << int(c);
  }
}

// Esc at any question of the identity leaves the questionnaire: the old profile stays.
TEST_F(Questionnaire, EscAtTheIdentityWritesNoProfile) {
  // Esc comes at the name, at the identifier, at the first address line after going back to it,
  // and at the e-mail.
  for (const char* keys : {"<Esc>", "Jane<Enter><Esc>", "Jane<Enter>jd<Enter>a<Enter><Up><Esc>",
                           "Jane<Enter>jd<Enter>a<Enter>b<Enter>c<Enter><Esc>"}) {
    write_file(PROFILE_FILE_NAME, "old\r\n");
    test = std::make_unique<TestConsole>(keys);
    // Leaving by Esc is reported by a result of false, not by an exception, so the caller must
    // look at the result.
    EXPECT_FALSE(run_profile_questionnaire(test->console, state)) << keys;
    EXPECT_EQ(test->keys.remaining(), 0u) << keys;
    EXPECT_EQ(profile_bytes(), "old\r\n") << keys;
    EXPECT_EQ(testing::temporary_profiles_in("."), std::vector<std::string>{}) << keys;
  }
}

TEST_F(Questionnaire, StopsAfterTenInformationLinesAndOnAOneCharacterLine) {
  std::string keys = "Jane<Enter>jd<Enter>a<Enter>b<Enter>c<Enter>m<Enter>";
  for (int i = 1; i <= 10; ++i) keys += "  line " + std::to_string(i) + "  <Enter>";
  run(keys + "y<Enter>");  // no eleventh line: the next answer is the standard-order one
  ASSERT_EQ(state.profile.NINFO, 10);
  EXPECT_EQ(state.profile.info_lines[9], "line 10");
  // The marker follows straight after the tenth line, so the "y" was not taken as an eleventh.
  EXPECT_NE(profile_bytes().find("line 9\r\nline 10\r\n//END\r\nDAY\r\n"), std::string::npos);

  // " x " is one character once trimmed, and that ends the list just as an empty line does. The
  // state still holds ten lines from the run before, so NINFO must start again from zero.
  run("Jane<Enter>jd<Enter>a<Enter>b<Enter>c<Enter>m<Enter>ok<Enter> x <Enter>y<Enter>");
  ASSERT_EQ(state.profile.NINFO, 1);
  EXPECT_EQ(state.profile.info_lines[0], "ok");
}

// Wherever the questionnaire is abandoned, the profile that was there stays as it was.
class QuestionnaireInterrupted : public Questionnaire,
                                 public ::testing::WithParamInterface<std::string> {};

TEST_P(QuestionnaireInterrupted, LeavesTheOldProfileOrNone) {
  for (const bool had_profile : {true, false}) {
    SCOPED_TRACE(had_profile ? "with an old profile" : "without a profile");
    const std::string old_profile = "OLD\r\n\r\n\r\n\r\n\r\n\r\n//END\r\nDAY\r\n";
    if (had_profile) write_file(PROFILE_FILE_NAME, old_profile);
    test = std::make_unique<TestConsole>(GetParam());
    // The exception leaves from the middle of a question, and the temporary file has to be gone by
    // the time it arrives here.
    EXPECT_THROW(run_profile_questionnaire(test->console, state), KeyScriptExhausted);
    EXPECT_EQ(std::filesystem::exists(PROFILE_FILE_NAME), had_profile);
    if (had_profile) {
      EXPECT_EQ(profile_bytes(), old_profile);
    }
    EXPECT_EQ(testing::temporary_profiles_in("."), std::vector<std::string>{});
    // Clears the folder for the second round, which must start with no profile.
    std::filesystem::remove(PROFILE_FILE_NAME);
  }
}

// The points are before the first key, in the middle of the identifier, at the question about the
// standard order, and twice while fields are being chosen. From the third on, the temporary file
// already holds the head.
INSTANTIATE_TEST_SUITE_P(Points, QuestionnaireInterrupted,
                         ::testing::Values(std::string(""), std::string("Jane<Enter>jd"),
                                           IDENTITY_KEYS,  // the head is already written
                                           IDENTITY_KEYS + "n<Enter>see<Enter>",
                                           IDENTITY_KEYS + "n<Enter>ut<Enter>g<Enter>"));

TEST_F(Questionnaire, FailsBeforeAnyQuestionWhenTheFileCannotBeCreated) {
  std::filesystem::create_directory(PROFILE_FILE_NAME);  // not even root can replace it
  test = std::make_unique<TestConsole>(IDENTITY_KEYS + "<Enter>");
  test->screen.write_line("left from before the run");
  // Comparing this count afterwards shows that not one key was read. The line still in row 1 shows
  // that the screen was not cleared either, so the create step has to stay ahead of both.
  const std::size_t keys_before = test->keys.remaining();
  try {
    run_profile_questionnaire(test->console, state);
    ADD_FAILURE() << "the questionnaire ran";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), "cannot create SPROFILE.DAT: Is a directory");
  }
  EXPECT_EQ(test->keys.remaining(), keys_before);
  EXPECT_EQ(test->screen.row_text(1, 1, 24), "left from before the run");
  EXPECT_TRUE(std::filesystem::is_directory(PROFILE_FILE_NAME));
  EXPECT_EQ(testing::temporary_profiles_in("."), std::vector<std::string>{});
}

}  // namespace
}  // namespace spotentry
