// Property-list reading: every value type, nesting, lenient numbers and damaged input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/data/Base64.h"
#include "engine/data/Inflate.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "support/TestSupport.h"

#include <zlib.h>

using engine::PlistValue;
using Type = engine::PlistValue::Type;

namespace {

// The body goes in unchecked, so the damaged cases can pass broken or empty content inside an
// otherwise correct header and footer.
std::string wrap(const std::string& body) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)" +
           body + "</plist>";
}

}  // namespace

TEST(PropertyListTest, ReadsEveryTypeAndNesting) {
    std::string error;
    PlistValue root = engine::plist::parse(wrap(R"(
<dict>
  <key>maxParticles</key><integer>-12</integer>
  <key>angle</key><real>90.5</real>
  <key>exp</key><real>1e3</real>
  <key>name</key><string>Tree &amp; leaf</string>
  <key>empty</key><string/>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>bytes</key><data>
    aGVs
    bG8=
  </data>
  <key>when</key><date>2013-05-01T10:00:00Z</date>
  <key>list</key><array><integer>1</integer><dict><key>deep</key><array><string>x</string></array></dict><array/></array>
</dict>)"),
                                           "types", &error);
    EXPECT_EQ(error, "");
    ASSERT_TRUE(root.isDict());
    // All ten keys must be present, so an element that was skipped without an error would be
    // noticed here.
    EXPECT_EQ(root.dict().size(), 10u);
    EXPECT_EQ(root.find("maxParticles")->integer(), -12);
    EXPECT_DOUBLE_EQ(root.find("angle")->real(), 90.5);
    EXPECT_DOUBLE_EQ(root.find("exp")->real(), 1000.0);
    EXPECT_EQ(root.find("name")->string(), "Tree & leaf");
    // An empty element is still a value of type String, not a missing one.
    EXPECT_EQ(root.find("empty")->type(), Type::String);
    EXPECT_TRUE(root.find("on")->boolean());
    // The type is checked as well because boolean() alone cannot tell a stored false from the
    // empty value given for another type.
    EXPECT_EQ(root.find("off")->type(), Type::Bool);
    EXPECT_FALSE(root.find("off")->boolean());
    // The base64 text is split over two indented lines, so white space inside it must be ignored:
    // aGVs and bG8= together give hello.
    EXPECT_EQ(root.find("bytes")->data(), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    // A date keeps its own type, but its value is the unchanged text and is read through string().
    EXPECT_EQ(root.find("when")->type(), Type::Date);
    EXPECT_EQ(root.find("when")->string(), "2013-05-01T10:00:00Z");
    // The reference points into root, which must outlive it. The size is asserted before the
    // elements are indexed.
    const auto& list = root.find("list")->array();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].integer(), 1);
    EXPECT_EQ(list[1].find("deep")->array().at(0).string(), "x");
    // array() on a wrong type is empty too, so the type check is what proves that the empty array
    // was read as an array.
    EXPECT_TRUE(list[2].isArray());
    EXPECT_TRUE(list[2].array().empty());
    // Wrong-type access gives the empty value of the asked type.
    EXPECT_TRUE(root.find("name")->dict().empty());
    EXPECT_EQ(root.find("list")->string(), "");
    // Unlike access with the wrong type, a lookup that finds nothing returns null. The same holds
    // for find() on a value that is not a dictionary, as with the integer in the next line.
    EXPECT_EQ(root.find("nope"), nullptr);
    EXPECT_EQ(list[0].find("x"), nullptr);
}

TEST(PropertyListTest, NumbersReadLeniently) {
    PlistValue root = engine::plist::parse(wrap(R"(<dict>
  <key>i</key><integer>7</integer>
  <key>r</key><real>-2.75</real>
  <key>s</key><string> 3.5 </string>
  <key>word</key><string>three</string>
  <key>t</key><true/>
  <key>huge</key><real>1e300</real>
</dict>)"));
    // The fallback -1 differs from the other expected numbers, so it shows clearly when a value
    // could not be read. Integers are cut towards zero: -2.75 gives -2, where rounding down would
    // give -3.
    struct Case {
        const char* key;
        double number;
        int integer;
    } cases[] = {{"i", 7, 7},      {"r", -2.75, -2}, {"s", 3.5, 3},
                 {"word", -1, -1}, {"t", 1, 1},      {"absent", -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_DOUBLE_EQ(root.numberForKey(c.key, -1), c.number);
        // An absent key gives a null pointer, on which asInt cannot be called, so the test
        // supplies the fallback itself.
        const PlistValue* v = root.find(c.key);
        EXPECT_EQ(v ? v->asInt(-1) : -1, c.integer);
    }
    // 1e300 does not fit an int, and a plain conversion would be undefined in C++. The value is
    // held at the largest int instead.
    EXPECT_EQ(root.find("huge")->asInt(), 2147483647);
    // Numbers can also be asked for as strings; the fallback is used only for the absent key
    // below.
    EXPECT_EQ(root.stringForKey("i"), "7");
    EXPECT_EQ(root.stringForKey("r"), "-2.75");
    EXPECT_EQ(root.stringForKey("absent", "def"), "def");
}

TEST(PropertyListTest, DamagedInputGivesAnEmptyValueAndOneLogLine) {
    // Every one of the 2000 arrays is closed properly, so nothing but the nesting depth can make
    // the parser refuse this input.
    std::string deep;
    for (int i = 0; i < 2000; ++i) deep += "<array>";
    for (int i = 0; i < 2000; ++i) deep += "</array>";
    struct Case {
        const char* what;
        std::string xml;
    } cases[] = {
        {"empty", ""},
        {"not xml", "hello {"},
        {"unclosed", wrap("<dict><key>a</key><integer>1</integer>")},
        {"no value", wrap("")},
        {"key without value", wrap("<dict><key>a</key></dict>")},
        {"two keys", wrap("<dict><key>a</key><key>b</key><true/></dict>")},
        {"value without key", wrap("<dict><integer>1</integer></dict>")},
        {"bad integer", wrap("<dict><key>a</key><integer>1.5</integer></dict>")},
        {"bad real", wrap("<array><real>fast</real></array>")},
        {"bad base64", wrap("<data>@@@@</data>")},
        {"unknown element", wrap("<dict><key>a</key><float>1</float></dict>")},
        {"too deep", wrap(deep)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        std::string error;
        // No file is read here. The name is only a label that must come back in the log prefix
        // checked below.
        PlistValue v = engine::plist::parse(c.xml, "bad.plist", &error);
        // An error anywhere discards the whole result, including parts that were read correctly
        // before it.
        EXPECT_TRUE(v.isNone());
        EXPECT_FALSE(error.empty());
        // This has to be an ASSERT, since the next line reads the first log line.
        ASSERT_EQ(log.lines().size(), 1u);
        // rfind with position 0 can only match at the very start, so this tests for the prefix.
        EXPECT_EQ(log.lines()[0].rfind("plist: bad.plist: ", 0), 0u) << log.lines()[0];
    }
}

TEST(PropertyListTest, FilesComeThroughFileUtils) {
    std::string dir = testsupport::testScratchDir("plist");
    std::ofstream(dir + "/a.plist") << wrap("<dict><key>k</key><string>v</string></dict>");
    auto& files = engine::FileUtils::instance();
    auto saved = files.searchPaths();
    files.setSearchPaths({dir});
    // Empties the shared list, so the comparison below sees just the one name this test asks for.
    files.resetMissing();
    EXPECT_EQ(engine::plist::parseFile("a.plist").stringForKey("k"), "v");
    engine::LogCapture log;
    // A missing file gives an empty value, like damaged text, and is both logged and added to the
    // missing list.
    EXPECT_TRUE(engine::plist::parseFile("gone.plist").isNone());
    EXPECT_TRUE(log.contains("gone.plist"));
    EXPECT_EQ(files.missingFiles(), std::vector<std::string>{"gone.plist"});
    files.setSearchPaths(saved);
}

TEST(Base64AndInflateTest, RoundTripsAndRejectsDamage) {
    std::string text = "The quick brown roo jumps over the lazy dingo, again and again and again.";
    // Lengths 0 to 5 cover each remainder of division by 3 twice, and so endings with no, two and
    // one padding signs. Length 0 must decode to a present but empty result, not to a failure.
    for (size_t n = 0; n <= 5; ++n) {
        auto encoded = engine::base64Encode(reinterpret_cast<const uint8_t*>(text.data()), n);
        auto decoded = engine::base64Decode(encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), text.substr(0, n));
    }
    EXPECT_FALSE(engine::base64Decode("abcde"));  // a dangling symbol
    EXPECT_FALSE(engine::base64Decode("ab=c"));   // data after padding

    // gzip (window bits 15 + 16) and zlib streams both inflate; damage does not.
    for (int bits : {15 + 16, 15}) {
        // Zeroed fields make zlib use its own allocation functions.
        z_stream s{};
        ASSERT_EQ(deflateInit2(&s, 9, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY), Z_OK);
        std::vector<uint8_t> packed(deflateBound(&s, text.size()));
        s.next_in = reinterpret_cast<Bytef*>(text.data());
        s.avail_in = static_cast<uInt>(text.size());
        s.next_out = packed.data();
        s.avail_out = static_cast<uInt>(packed.size());
        ASSERT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
        // Only the bytes written belong to the stream. The half-length cut below also relies on
        // this size, as half of the untrimmed buffer could reach further into the stream.
        packed.resize(s.total_out);
        deflateEnd(&s);
        // The call is the same for both formats, so inflateData has to find out from the data
        // which header it has.
        auto out = engine::inflateData(packed.data(), packed.size());
        ASSERT_TRUE(out);
        EXPECT_EQ(std::string(out->begin(), out->end()), text);
        // A stream that ends early must fail as a whole rather than return the part already
        // unpacked.
        EXPECT_FALSE(engine::inflateData(packed.data(), packed.size() / 2));
        // The text is 73 bytes long, so a limit of 10 is passed although the stream itself is
        // valid.
        EXPECT_FALSE(engine::inflateData(packed.data(), packed.size(), 10));  // over the size limit
    }
    const uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(engine::inflateData(junk, sizeof junk));
}
