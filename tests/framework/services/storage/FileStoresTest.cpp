/*
 * Exercises the JSON, .dat and XML stores against real files in the data folder, judging them by
 * the value that comes back, the bytes left on disk and the lines written to the log. A typed
 * suite runs one set of rules over the three stores, and the plain suite then covers what differs
 * per format: layout, lookup order, framing and escaping. Failed loads are expected to return a
 * default value and log a line, so a check on the value is usually paired with one on the log. The
 * log grows throughout a test, which is why repeated steps compare counts taken before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/text/Utf8.h"
#include "framework/services/storage/FileSecurity.h"
#include "framework/services/storage/FileSystem.h"
#include "framework/services/storage/IOUtility.h"
#include "framework/services/storage/JsonSystem.h"
#include "framework/services/storage/StorageTexts.h"
#include "framework/services/storage/XMLSystem.h"
#include "StorageTestSupport.h"

using Kivo::FileSystem;
using Kivo::JsonSystem;
using Kivo::XMLSystem;
using storagetest::Board;
using storagetest::SampleBoard;

namespace {

// The storage fixture is a second base, so its helpers and members are reached directly in the
// format tests, while the typed suite below has to go through this->.
class FileStoresTest : public ::testing::Test, public storagetest::StorageFixture {};

// ---- the three stores share one contract ----

template <class Store>
class StoreContractTest : public ::testing::Test, public storagetest::StorageFixture {
protected:
    // Chosen at compile time from the store type. The last branch takes whatever is left, so a
    // fourth type added to Stores would silently be tested as .xml unless it gets a branch here.
    static std::string Extension() {
        if constexpr (std::is_same_v<Store, JsonSystem>) return ".json";
        else if constexpr (std::is_same_v<Store, FileSystem>) return ".dat";
        else return ".xml";
    }
    // A new store for each test, since GoogleTest builds a fixture object per test; what one test
    // leaves in a store cannot reach the next.
    Store store;
};
using Stores = ::testing::Types<JsonSystem, FileSystem, XMLSystem>;
// Each test below is instantiated once per type in Stores. The fixture is a dependent base there,
// hence this-> on members and the template keyword before Load and Query.
TYPED_TEST_SUITE(StoreContractTest, Stores);

// Saves the sample once plain and once enciphered under different names, so the second pass cannot
// succeed by reading the first pass's file.
TYPED_TEST(StoreContractTest, RoundTripsPlainAndEnciphered) {
    for (bool encrypt : {false, true}) {
        const std::string name = encrypt ? "secret" : "plain";
        this->store.Save(name, SampleBoard(), encrypt);
        const std::string path = this->DataFile(name + this->Extension());
        // An assertion rather than an expectation, because the load and byte checks below mean
        // nothing without a file.
        ASSERT_TRUE(engine::Files::Exists(path)) << name;
        EXPECT_TRUE(this->Logged(std::string(Kivo::Texts::kSaveFileSuccess) + name + this->Extension()));
        Board loaded = this->store.template Load<Board>(name, encrypt);
        EXPECT_EQ(loaded.name, SampleBoard().name);
        EXPECT_EQ(loaded.score, 42);
        EXPECT_FLOAT_EQ(loaded.speed, 1.5f);
        EXPECT_TRUE(loaded.done);
        EXPECT_EQ(loaded.items, (std::vector<int>{3, 1, 2}));
        // The enciphered file holds nothing readable.
        const std::vector<std::uint8_t> bytes = this->Bytes(path);
        const std::string raw(bytes.begin(), bytes.end());
        // One comparison covers both directions: the plain file has to contain the word and the
        // enciphered one must not. Without the plain half, a misspelt search text would pass
        // unnoticed.
        EXPECT_EQ(raw.find("Level") == std::string::npos, encrypt) << name;
    }
    // Checked after both passes, so it covers the enciphered save and load as well as the plain
    // ones.
    EXPECT_TRUE(this->KeyNeverLogged());
}

// The same value under the same key must not produce the same bytes twice. The first file is
// loaded before the second save replaces it, so both are shown to be readable.
TYPED_TEST(StoreContractTest, EqualEncipheredSavesGiveDifferentFilesThatBothLoad) {
    const std::string path = this->DataFile("same" + this->Extension());
    this->store.Save("same", SampleBoard(), true);
    const std::vector<std::uint8_t> first = this->Bytes(path);
    EXPECT_EQ(this->store.template Load<Board>("same", true), SampleBoard());
    this->store.Save("same", SampleBoard(), true);
    EXPECT_NE(this->Bytes(path), first);
    EXPECT_EQ(this->store.template Load<Board>("same", true), SampleBoard());
}

// A damaged file must yield a default Board, a log line and no change on disk. The last point
// matters because a load that rewrote or removed the file would destroy what might still be
// recovered.
TYPED_TEST(StoreContractTest, ADamagedEncipheredFileFailsAndStaysAsItWas) {
    this->store.Save("board", SampleBoard(), true);
    const std::string path = this->DataFile("board" + this->Extension());
    std::vector<std::uint8_t> original = this->Bytes(path);
    // Keeps the slicing below in range: the cases take the first 8 bytes and index size() - 20,
    // which would wrap around on a shorter file.
    ASSERT_GE(original.size(), 48u);

    std::vector<std::vector<std::uint8_t>> damaged;
    damaged.push_back(std::vector<std::uint8_t>(original.begin(), original.end() - 1));     // cut short
    damaged.push_back(std::vector<std::uint8_t>(original.begin(), original.begin() + 8));   // shorter than the IV
    std::vector<std::uint8_t> flipped = original;
    // Changes one byte and keeps the length, so the size cannot give it away. In a 48-byte file
    // this is index 28, behind the IV and ahead of the final 16 bytes.
    flipped.at(flipped.size() - 20) ^= 0x5A;                                                  // tampered
    damaged.push_back(flipped);
    // 64 bytes is a whole number of 16-byte blocks, so this case is not turned away merely for an
    // odd length.
    damaged.push_back(std::vector<std::uint8_t>(64, 0xAB));                                  // not ours at all
    damaged.push_back({});                                                                   // empty

    for (std::size_t i = 0; i < damaged.size(); ++i) {
        ASSERT_TRUE(engine::Files::WriteBytes(path, damaged[i]));
        // The log still holds the lines of earlier cases, so the text check below could be met by
        // case 0 alone. Comparing against this count ties at least one new line to the current
        // case.
        const int errorsBefore = this->world.logs().CountContaining("Load File");
        Board loaded = this->store.template Load<Board>("board", true);
        EXPECT_EQ(loaded, Board{}) << "case " << i;
        // Either kind of line is accepted, because the stores may differ in the stage at which
        // they reject the bytes. The sum is above zero if one of the two was logged.
        EXPECT_GT(this->world.logs().CountContaining("[Load File Exception]: board") +
                      this->world.logs().CountContaining("[Load File Error]: board"),
                  0)
            << "case " << i;
        EXPECT_GT(this->world.logs().CountContaining("Load File"), errorsBefore);
        EXPECT_EQ(this->Bytes(path), damaged[i]) << "case " << i;
    }
}

// Asked to decipher a file that is absent, a store must stop at the existence check. An exception
// or decryption line here would mean it went on to work with no bytes.
TYPED_TEST(StoreContractTest, MissingFilesGiveTheNotFoundLineOnly) {
    Board loaded = this->store.template Load<Board>("nothing", true);
    EXPECT_EQ(loaded, Board{});
    EXPECT_TRUE(this->Logged(std::string(Kivo::Texts::kLoadFileError) + "nothing" + this->Extension() + " NOT found"));
    EXPECT_FALSE(this->Logged(Kivo::Texts::kLoadFileException));
    EXPECT_FALSE(this->Logged(Kivo::Texts::kDecryptionError));
}

TYPED_TEST(StoreContractTest, NamesThatLeaveTheDataFolderAreRefused) {
    // The folder above the data folder, where "../escaped" would land if the name were simply
    // joined to the path.
    const std::filesystem::path parent = std::filesystem::path(this->world.dataPath()).parent_path();
    // Covers climbing out, a subfolder, an empty name, an absolute path and a backslash. The
    // backslash counts as a separator here even on platforms where it is an ordinary file name
    // character.
    for (const char* bad : {"../escaped", "sub/inner", "", "/tmp/absolute", "..\\win"}) {
        const int errors = this->world.logs().CountContaining(Kivo::Texts::kUnsafeFileName);
        this->store.Save(bad, SampleBoard(), false);
        this->store.Save(bad, SampleBoard(), true);
        EXPECT_EQ(this->store.template Load<Board>(bad, false), Board{});
        this->store.Delete(bad);
        // Four calls, four lines: two saves, one load and one delete each report the name once. A
        // missing line means one of them skipped the name check, an extra one that it ran twice.
        EXPECT_EQ(this->world.logs().CountContaining(Kivo::Texts::kUnsafeFileName), errors + 4) << bad;
    }
    // The preferences database may live in the same folder, so a listing with just that file also
    // counts as nothing written.
    EXPECT_TRUE(engine::Files::ListFiles(this->world.dataPath()).empty() ||
                engine::Files::ListFiles(this->world.dataPath()) == std::vector<std::string>{"prefs.sqlite3"});
    EXPECT_FALSE(std::filesystem::exists(parent / ("escaped" + this->Extension())));
    EXPECT_FALSE(std::filesystem::exists("/tmp/absolute" + this->Extension()));
}

// Query takes a condition, not an encrypt switch: false returns a default without looking at the
// disk, true reads the file as plain text.
TYPED_TEST(StoreContractTest, QueryReadsPlainOnlyWhenAsked) {
    this->store.Save("q", SampleBoard(), false);
    // Counting log entries shows that no read was attempted, since even the missing name leaves no
    // NOT found line.
    const int lines = static_cast<int>(this->world.logs().Entries().size());
    EXPECT_EQ(this->store.template Query<Board>("q", false), Board{});
    EXPECT_EQ(this->store.template Query<Board>("missing", false), Board{});
    EXPECT_EQ(static_cast<int>(this->world.logs().Entries().size()), lines);  // no file touched
    EXPECT_EQ(this->store.template Query<Board>("q", true).score, 42);

    // Replaces the plain file under the same name with an enciphered one. Query does not decipher,
    // so it now falls back to the default although the file exists.
    this->store.Save("q", SampleBoard(), true);
    EXPECT_EQ(this->store.template Query<Board>("q", true), Board{});
}

// An empty key has to stop the save before the file is created. Writing plain text instead would
// leave readable data where the caller asked for enciphered data.
TYPED_TEST(StoreContractTest, WithoutTheKeyEncipheredSavesWriteNothing) {
    this->config->encryptKey.clear();
    this->store.Save("nokey", SampleBoard(), true);
    EXPECT_FALSE(engine::Files::Exists(this->DataFile("nokey" + this->Extension())));
    EXPECT_TRUE(this->Logged(std::string(Kivo::Texts::kSaveFileException) + "nokey" + this->Extension()));
    EXPECT_TRUE(this->Logged(Kivo::Texts::kNoKeyText));
}

// ---- .json ----

TEST_F(FileStoresTest, JsonIsIndentedWithFourDecimals) {
    // Expected text for this board: keys in alphabetical order, two spaces of indent, an empty
    // list on one line. Only the fractional number is padded, so speed 1.0 becomes 1.0000 while
    // the integer score stays 3.
    JsonSystem json;
    json.Save("b", Board{"n", 3, 1.0f, false, {}}, false);
    const std::string text = Text(DataFile("b.json"));
    EXPECT_EQ(text, "{\n  \"done\": false,\n  \"items\": [],\n  \"name\": \"n\",\n  \"score\": 3,\n  \"speed\": 1.0000\n}");
}

TEST_F(FileStoresTest, FormatJsonDecimalsRewritesNumbersOutsideStrings) {
    // Input and expected output at four decimals. The rewrite works on the text, not on parsed
    // JSON, so fragments such as "1.2.3" are allowed: "1.2" becomes "1.2000" and ".3" is left
    // because no digit stands before its point. An exponent is kept as written after the rewritten
    // digits.
    const std::pair<const char*, const char*> table[] = {
        {"1.0", "1.0000"},
        {"0.123456", "0.1235"},
        {"12", "12"},
        {"\"x1.25\"", "\"x1.25\""},  // a text value stays as written
        {"1.5E-05", "1.5000E-05"},
        {"1.2.3", "1.2000.3"},
        {"-2.5", "-2.5000"},
        {"1.03125", "1.0312"},  // an exact tie goes to the even digit
        {"[0.1,2,3.33333]", "[0.1000,2,3.3333]"},
        {".5 and 5.", ".5 and 5."},
        {"{\"v\": \"a 7.25 b\"}", "{\"v\": \"a 7.25 b\"}"},
        {"{\"1.5\": 2.5}", "{\"1.5\": 2.5000}"},                       // a key stays too
        {"[\"q\\\" 1.5\", 2.5]", "[\"q\\\" 1.5\", 2.5000]"},             // an escaped quote does not end it
        {"[\"q\\\\\", 2.5]", "[\"q\\\\\", 2.5000]"},                   // an escaped backslash does not escape
        {"\"open 1.5", "\"open 1.5"},                                   // never closed: a string to the end
    };
    for (const auto& [in, out] : table) EXPECT_EQ(JsonSystem::FormatJsonDecimals(in, 4), out) << in;
    // With zero decimals the point goes too. Both inputs are exact ties and go to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(JsonSystem::FormatJsonDecimals("2.5 3.5", 0), "2 4");
}

TEST_F(FileStoresTest, JsonValidityAndNull) {
    EXPECT_TRUE(JsonSystem::IsValidJson("null"));
    EXPECT_TRUE(JsonSystem::IsValidJson("{\"a\": [1, 2.5]}"));
    // Text that stops halfway and empty text both count as invalid, while a bare null is a
    // complete document.
    EXPECT_FALSE(JsonSystem::IsValidJson("{\"a\": "));
    EXPECT_FALSE(JsonSystem::IsValidJson(""));

    JsonSystem json;
    ASSERT_TRUE(engine::Files::WriteText(DataFile("n.json"), "null"));
    // A null document is a successful read that carries no value: the default comes back, yet the
    // log shows success and not an error.
    EXPECT_EQ(json.Load<Board>("n", false), Board{});
    EXPECT_TRUE(Logged("[Load File Success]: n.json"));

    // Broken syntax is caught by the validity check and gets the Error line, unlike the
    // well-formed but wrongly typed file further down.
    ASSERT_TRUE(engine::Files::WriteText(DataFile("bad.json"), "{\"score\": "));
    EXPECT_EQ(json.Load<Board>("bad", false), Board{});
    EXPECT_TRUE(Logged("[Load File Error]: bad.json contains invalid JSON"));

    // Valid JSON of the wrong shape is the exception line.
    ASSERT_TRUE(engine::Files::WriteText(DataFile("shape.json"), "{\"score\": \"many\"}"));
    EXPECT_EQ(json.Load<Board>("shape", false), Board{});
    EXPECT_TRUE(Logged("[Load File Exception]: shape.json  "));
}

// The two mismatches fail at different stages. A plain file read as enciphered fails while being
// deciphered, giving the Exception line; an enciphered file read as plain gets as far as the JSON
// check, giving the Error line.
TEST_F(FileStoresTest, AnEncipheredSwitchMismatchFails) {
    JsonSystem json;
    json.Save("p", SampleBoard(), false);
    EXPECT_EQ(json.Load<Board>("p", true), Board{});
    EXPECT_TRUE(Logged("[Load File Exception]: p.json  "));
    json.Save("e", SampleBoard(), true);
    EXPECT_EQ(json.Load<Board>("e", false), Board{});
    EXPECT_TRUE(Logged("[Load File Error]: e.json contains invalid JSON"));
}

// Loading looks in the data folder first and falls back to the packaged folder; saving and
// deleting touch the data folder alone. Deleting a saved deck therefore brings the packaged one
// back, score 1 turning into 9 again.
TEST_F(FileStoresTest, SavedJsonFilesComeFirstAndPackagedOnesAreNeverWritten) {
    JsonSystem json;
    const std::string shipped = "{\"score\": 9}";
    ASSERT_TRUE(engine::Files::WriteText(AssetFile("deck.json"), shipped));
    EXPECT_EQ(json.Load<Board>("deck", false).score, 9);  // nothing saved yet: the packaged file
    EXPECT_TRUE(Logged(AssetFile("deck.json")));

    json.Save("deck", Board{"mine", 1, 0.0f, false, {}}, false);
    // Saving under a packaged name creates a separate file and leaves the shipped text byte for
    // byte as it was.
    EXPECT_EQ(Text(AssetFile("deck.json")), shipped);
    EXPECT_TRUE(engine::Files::Exists(DataFile("deck.json")));
    EXPECT_EQ(json.Load<Board>("deck", false).score, 1);  // the saved file wins

    json.Delete("deck");
    EXPECT_FALSE(engine::Files::Exists(DataFile("deck.json")));
    EXPECT_EQ(Text(AssetFile("deck.json")), shipped);
    EXPECT_EQ(json.Load<Board>("deck", false).score, 9);

    // The path helper itself still prefers the packaged file.
    EXPECT_EQ(Kivo::IOUtility::FilePath("deck.json"), AssetFile("deck.json"));
    // With no packaged file of that name the helper answers with the data folder path.
    EXPECT_EQ(Kivo::IOUtility::FilePath("other.json"), DataFile("other.json"));
    // Other stores never look there.
    ASSERT_TRUE(engine::Files::WriteText(AssetFile("shipped.dat"), "x"));
    // The .dat store reports its file as missing although one of that name sits in the packaged
    // folder.
    FileSystem dat;
    dat.Load<Board>("shipped", false);
    EXPECT_TRUE(Logged("[Load File Error]: shipped.dat NOT found"));
}

// Had the decimal rewrite reached into strings, the name would come back as "build 1.2500 rc3".
// The number beside it must still be padded, which shows that the rewrite did run.
TEST_F(FileStoresTest, TextsWithDecimalsComeBackAsSaved) {
    JsonSystem json;
    json.Save("build", Board{"build 1.25 rc3", 2, 0.5f, false, {}}, false);
    const Board loaded = json.Load<Board>("build", false);
    EXPECT_EQ(loaded.name, "build 1.25 rc3");
    EXPECT_NE(Text(DataFile("build.json")).find("\"speed\": 0.5000"), std::string::npos);
}

// ---- .dat ----

TEST_F(FileStoresTest, DatFramesCompactJsonWithALittleEndianCount) {
    FileSystem dat;
    dat.Save("seven", std::string("abcde"), false);  // "abcde" in quotes: seven bytes
    const std::vector<std::uint8_t> bytes = Bytes(DataFile("seven.dat"));
    // Four bytes of count plus seven of text. Asserted first because the next lines slice the
    // vector at offset 4.
    ASSERT_EQ(bytes.size(), 11u);
    // The count is the length of the JSON text without the four count bytes, lowest byte first, so
    // 7 is stored as 7, 0, 0, 0.
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)), (std::vector<std::uint8_t>{7, 0, 0, 0}));
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.end()), "\"abcde\"");

    dat.Save("b", Board{"n", 3, 1.0f, false, {1}}, false);
    const std::vector<std::uint8_t> board = Bytes(DataFile("b.dat"));
    // Compact, and no decimal rewrite.
    EXPECT_EQ(std::string(board.begin() + 4, board.end()),
              "{\"done\":false,\"items\":[1],\"name\":\"n\",\"score\":3,\"speed\":1.0}");
    EXPECT_TRUE(Logged("[Save File Success]: b.dat "));
}

TEST_F(FileStoresTest, DatCountsAreHonouredAndChecked) {
    FileSystem dat;
    // Builds a frame whose count need not match its text, which a normal save would not produce.
    // The shifts 0, 8, 16 and 24 put the lowest byte first, so 100 becomes 100, 0, 0, 0.
    auto framed = [](std::uint32_t count, const std::string& text) {
        std::string bytes;
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((count >> shift) & 0xFF);
        bytes += text;
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    };
    // Only the three counted bytes, "[1]", are parsed; the text after them is ignored.
    ASSERT_TRUE(engine::Files::WriteBytes(DataFile("tail.dat"), framed(3, "[1]garbage")));
    EXPECT_EQ(dat.Load<std::vector<int>>("tail", false), std::vector<int>{1});
    // A count larger than the file is tolerated: the six bytes present are read and happen to form
    // complete JSON.
    ASSERT_TRUE(engine::Files::WriteBytes(DataFile("long.dat"), framed(100, "[1, 2]")));
    EXPECT_EQ(dat.Load<std::vector<int>>("long", false), (std::vector<int>{1, 2}));
    // The same oversized count over text without its closing bracket. The count is still
    // tolerated, so it is the JSON parse that fails.
    ASSERT_TRUE(engine::Files::WriteBytes(DataFile("cut.dat"), framed(100, "[1, 2")));
    EXPECT_TRUE(dat.Load<std::vector<int>>("cut", false).empty());
    EXPECT_TRUE(Logged("[Load File Exception]: cut.dat "));
    // Read as a signed 32-bit number this count is -1, which gets a message of its own rather than
    // being treated as a very large length.
    ASSERT_TRUE(engine::Files::WriteBytes(DataFile("neg.dat"), framed(0xFFFFFFFFu, "[1]")));
    EXPECT_TRUE(dat.Load<std::vector<int>>("neg", false).empty());
    EXPECT_TRUE(Logged(std::string("[Load File Exception]: neg.dat ") + std::string(Kivo::Texts::kNegativeCount)));
    // Two bytes cannot hold the four-byte count, so the load fails before there is a length to
    // use.
    ASSERT_TRUE(engine::Files::WriteBytes(DataFile("tiny.dat"), std::vector<std::uint8_t>{1, 0}));
    EXPECT_TRUE(dat.Load<std::vector<int>>("tiny", false).empty());
    EXPECT_TRUE(Logged("[Load File Exception]: tiny.dat "));
}

TEST_F(FileStoresTest, DatEncipheringCoversTheWholeFramedFile) {
    FileSystem dat;
    dat.Save("e", std::string("abcde"), true);
    const std::vector<std::uint8_t> bytes = Bytes(DataFile("e.dat"));
    ASSERT_EQ(bytes.size(), 32u);  // IV + one block holding the 11 framed bytes
    // Deciphering without the store shows what was really enciphered. The result equals the
    // complete frame, so the count lies inside the enciphered part and not in front of it.
    const auto plain = Kivo::FileSecurity::Decrypt(bytes, storagetest::kKey);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, FileSystem::Frame("\"abcde\""));
}

TEST_F(FileStoresTest, WriteAllLinesWritesTextLines) {
    FileSystem dat;
    EXPECT_TRUE(dat.WriteAllLines("notes", {"one", "two \xE2\x98\x85", ""}));
    // Each line is followed by a newline, the last included. The empty third entry therefore adds
    // a second newline at the end rather than vanishing.
    EXPECT_EQ(Text(DataFile("notes.txt")), "one\ntwo \xE2\x98\x85\n\n");
    EXPECT_TRUE(Logged(std::string("Path Save: ") + DataFile("notes.txt")));
    // The name check applies to text files too, reported here through the return value.
    EXPECT_FALSE(dat.WriteAllLines("../notes", {"x"}));
}

// ---- .xml ----

TEST_F(FileStoresTest, XmlDocumentHoldsTheFieldsAsElements) {
    // Fields are elements named after the members, and list entries are item elements. Speed is
    // written as 1.5, without the four-decimal padding of the .json files.
    XMLSystem xml;
    xml.Save("x", SampleBoard(), false);
    const std::string text = Text(DataFile("x.xml"));
    EXPECT_NE(text.find("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), std::string::npos);
    EXPECT_NE(text.find("<score>42</score>"), std::string::npos);
    EXPECT_NE(text.find("<speed>1.5</speed>"), std::string::npos);
    EXPECT_NE(text.find("<item>3</item>"), std::string::npos);
    EXPECT_TRUE(Logged(std::string("[Save File Success]: x.xml \n ") + DataFile("x.xml") + " "));
}

TEST_F(FileStoresTest, XmlReadFailuresLogBothLines) {
    XMLSystem xml;
    // The document parses, so the success line is logged first; turning "lots" into a number then
    // fails and adds the exception line. Both lines are expected for this one load.
    ASSERT_TRUE(engine::Files::WriteText(DataFile("w.xml"), "<Data><score>lots</score></Data>"));
    EXPECT_EQ(xml.Load<Board>("w", false), Board{});
    EXPECT_TRUE(Logged("[Load File Success]: w.xml"));
    EXPECT_TRUE(Logged("[Load File Exception]: w.xml "));
    // Cut off inside a closing tag. The score before the cut must not leak into the result, so the
    // whole default comes back.
    ASSERT_TRUE(engine::Files::WriteText(DataFile("broken.xml"), "<Data><score>1</sc"));
    EXPECT_EQ(xml.Load<Board>("broken", false), Board{});
    EXPECT_TRUE(Logged("[Load File Exception]: broken.xml "));
    // Missing fields keep their defaults.
    ASSERT_TRUE(engine::Files::WriteText(DataFile("part.xml"), "<Data><score>5</score></Data>"));
    EXPECT_EQ(xml.Load<Board>("part", false).score, 5);
    xml.Load<Board>("none", false);
    EXPECT_TRUE(Logged(std::string("[Load File Error]: none.xml NOT found at ") + DataFile("none.xml")));
}

// An XML 1.0 check of our own, independent of the store's writer: the text
// is UTF-8, and every character, written or referenced, is one XML allows.
bool XmlCharsAreWellFormed(const std::string& text) {
    // Below 0x20 just tab, line feed and carriage return pass. Surrogates, 0xFFFE, 0xFFFF and
    // values above 0x10FFFF are refused.
    auto allowed = [](std::uint32_t c) {
        if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
        return (c < 0xD800 || c > 0xDFFF) && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
    };
    // Runs before decoding, so the character loop works on text already known to be valid UTF-8.
    if (!engine::Utf8::IsValid(text)) return false;
    for (char32_t c : engine::Utf8::Decode(text))
        if (!allowed(c)) return false;
    // Numeric references can name characters that the raw text does not contain, so they are
    // checked separately. For "&#xD;" the digits start three places on, "D" is read in base 16 as
    // 13, and a carriage return is allowed.
    for (std::size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 2)) {
        const bool hex = at + 2 < text.size() && text[at + 2] == 'x';
        const std::size_t digits = at + (hex ? 3 : 2);
        const std::size_t end = text.find(';', digits);
        // A reference without a semicolon or without digits is malformed. Stopping here also keeps
        // an empty string away from stoul, which would throw.
        if (end == std::string::npos || end == digits) return false;
        const std::uint32_t c = static_cast<std::uint32_t>(std::stoul(text.substr(digits, end - digits), nullptr, hex ? 16 : 10));
        if (!allowed(c)) return false;
    }
    return true;
}

TEST_F(FileStoresTest, XmlTextsRoundTripAsWellFormedDocuments) {
    XMLSystem xml;
    // Texts that XML tends to alter. A parser turns a raw carriage return into a line feed, white
    // space alone is often dropped, "]]>" closes a CDATA section and markup characters need
    // escaping. The last one mixes three-byte and four-byte UTF-8.
    const std::string texts[] = {"a\rb", "line\r\nnext", "   ", "\t", "a]]>b", "<&>\"'", "tab\tand\nline", "",
                                 "Level \xE2\x98\x85 \xF0\x9F\x98\x80"};
    for (const std::string& text : texts) {
        Board board = SampleBoard();
        board.name = text;
        xml.Save("t", board, false);
        EXPECT_EQ(xml.Load<Board>("t", false).name, text);

        // Another reader sees the same document.
        const std::string file = Text(DataFile("t.xml"));
        EXPECT_TRUE(XmlCharsAreWellFormed(file)) << file;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(file.c_str())) << file;
        // Read by pugixml with its default options, so the file has to be understood outside the
        // store's own loader.
        const std::string read = document.child("Data").child("name").text().get();
        // A reader's default drops text of white space only; the file still holds it.
        if (text.find_first_not_of(" \t") == std::string::npos)
            EXPECT_NE(file.find("<name>" + text + "</name>"), std::string::npos) << file;
        else
            EXPECT_EQ(read, text);
    }
    EXPECT_FALSE(Logged(Kivo::Texts::kSaveFileException));
}

TEST_F(FileStoresTest, XmlTextsSplitAcrossSectionsAreReadWhole) {
    XMLSystem xml;
    // One CDATA section cannot contain "]]>", so a writer has to split it. The pieces are "a]]",
    // ">b", " and " and "c"; a reader that took just the first would return "a]]".
    ASSERT_TRUE(engine::Files::WriteText(DataFile("split.xml"),
                                         "<Data><name><![CDATA[a]]]]><![CDATA[>b]]> and <![CDATA[c]]></name></Data>"));
    EXPECT_EQ(xml.Load<Board>("split", false).name, "a]]>b and c");
}

TEST_F(FileStoresTest, XmlTextsNoDocumentCanCarryFailTheSave) {
    XMLSystem xml;
    xml.Save("keep", SampleBoard(), false);
    const std::vector<std::uint8_t> before = Bytes(DataFile("keep.xml"));
    // Two control characters, a NUL, a byte that is never valid in UTF-8, and U+FFFF, which is
    // valid UTF-8 but barred from XML. The NUL text needs its explicit length of 7, or the string
    // would end after "nul".
    const std::string refused[] = {"bel\x07", std::string("nul\0cut", 7), "\x1B[0m", "bad \xFF utf-8",
                                   "\xEF\xBF\xBF"};
    for (const std::string& text : refused) {
        const int failures = world.logs().CountContaining("[Save File Exception]: keep.xml ");
        Board board = SampleBoard();
        board.name = text;
        xml.Save("keep", board, false);
        xml.Save("keep", board, true);
        // One failure line for the plain save and one for the enciphered save, so the text is
        // refused whichever way the file would be written.
        EXPECT_EQ(world.logs().CountContaining("[Save File Exception]: keep.xml "), failures + 2);
        // The earlier file survives unchanged, which requires the refusal to come before the file
        // is opened for writing.
        EXPECT_EQ(Bytes(DataFile("keep.xml")), before);
    }
    EXPECT_EQ(xml.Load<Board>("keep", false), SampleBoard());
}

TEST_F(FileStoresTest, DeleteLinesPerStore) {
    JsonSystem json;
    FileSystem dat;
    XMLSystem xml;
    json.Delete("none");
    dat.Delete("none");
    xml.Delete("none");
    EXPECT_TRUE(Logged("[Delete File Success]: none.json"));
    EXPECT_TRUE(Logged("[Delete File Success]: none.dat"));
    EXPECT_TRUE(Logged("[Delete File Error]: none.xml NOT found"));
    xml.Save("some", 5, false);
    xml.Delete("some");
    EXPECT_FALSE(engine::Files::Exists(DataFile("some.xml")));
    EXPECT_TRUE(Logged("[Delete File Success]: some.xml"));
}

// ---- paths ----

TEST_F(FileStoresTest, IOUtilityFolderAndFileTests) {
    // Follows one folder from creation to removal. Repeating a step gives false: creating a folder
    // that exists, or deleting a file or folder already gone.
    const std::string folder = Kivo::IOUtility::GetPath("slots");
    EXPECT_EQ(folder, DataFile("slots"));
    EXPECT_TRUE(Kivo::IOUtility::CreateDirectory(folder));
    EXPECT_FALSE(Kivo::IOUtility::CreateDirectory(folder));
    EXPECT_TRUE(Kivo::IOUtility::IsDirectoryExists(folder));
    ASSERT_TRUE(engine::Files::WriteText(engine::Files::Join(folder, "1.dat"), "x"));
    // The listing returns bare file names, without the folder in front.
    EXPECT_EQ(Kivo::IOUtility::GetAll("slots"), std::vector<std::string>{"1.dat"});
    EXPECT_TRUE(Kivo::IOUtility::GetAll("slots/1.dat").empty());  // a file, not a folder
    EXPECT_TRUE(Kivo::IOUtility::GetAll("nowhere").empty());
    EXPECT_TRUE(Kivo::IOUtility::DeleteFile(engine::Files::Join(folder, "1.dat")));
    EXPECT_FALSE(Kivo::IOUtility::DeleteFile(engine::Files::Join(folder, "1.dat")));
    EXPECT_TRUE(Kivo::IOUtility::DeleteDirectory(folder));
    EXPECT_FALSE(Kivo::IOUtility::DeleteDirectory(folder));
    // rfind with position 0 can match only at the start, so a result of 0 means the path begins
    // with this prefix.
    EXPECT_EQ(Kivo::IOUtility::streamingAssetsPath().rfind("jar:file://", 0), 0u);
}

} // namespace
