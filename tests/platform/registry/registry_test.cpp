// The registry's Win32 semantics, its file and its recovery from a damaged file.

#include "platform/win32.h"

#include "tests/platform/test_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Fixture giving each test its own registry folder, named after the test, and a handle on
// HKEY_CURRENT_USER\Software\Company\Product opened with read, create-sub-key and set-value
// rights.
class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = TestOutput() / "registry" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removing the folder first makes every test start from an empty hive whatever earlier
        // runs left.
        fs::remove_all(root_);
        fs::create_directories(root_);
        kxp::SetRegistryRoot(root_.string());
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Company\\Product", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, nullptr, &key_, nullptr),
                  0);
    }
    void TearDown() override { RegCloseKey(key_); }

    // Forgets the cached hive so that the next call reads the file again, as a new run would.
    void Reopen()
    {
        RegCloseKey(key_);
        // Setting the root again is what drops the cached hive; the key is then reopened with its
        // path in another case, which also checks that key lookups ignore case, and with
        // KEY_ALL_ACCESS.
        kxp::SetRegistryRoot(root_.string());
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\COMPANY\\product", 0, KEY_ALL_ACCESS, &key_), 0);
    }

    // Returns the whole file as raw bytes; a missing file gives an empty string, since the stream
    // then reads nothing.
    std::string File(const char* name = "user.reg") const
    {
        std::ifstream in(root_ / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    LONG Set(const char* name, DWORD type, const std::vector<std::uint8_t>& data)
    {
        return RegSetValueExA(key_, name, 0, type, data.data(), DWORD(data.size()));
    }

    // Two queries: the first asks only for the size (and the type when wanted), the second fills a
    // buffer of exactly that size; a zero-byte value gives an empty vector.
    std::vector<std::uint8_t> Get(const char* name, DWORD* type = nullptr)
    {
        DWORD size = 0;
        EXPECT_EQ(RegQueryValueExA(key_, name, nullptr, type, nullptr, &size), 0) << name;
        std::vector<std::uint8_t> data(size);
        EXPECT_EQ(RegQueryValueExA(key_, name, nullptr, nullptr, data.data(), &size), 0) << name;
        return data;
    }

    fs::path root_;
    HKEY key_ = nullptr;
};

// The explicit length keeps embedded and trailing zero bytes in the data: Bytes("abc", 4) is a, b,
// c and 0.
std::vector<std::uint8_t> Bytes(const char* s, std::size_t n) { return {s, s + n}; }

TEST_F(Registry, EveryTypeSurvivesASaveAndAReload)
{
    // The cases cover each named type the file writes, a type number outside the named REG_ types,
    // an empty name (the key's default value) and empty data; LongDword is eight bytes under
    // REG_DWORD and must come back unchanged.
    const struct {
        const char* name;
        DWORD type;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"Text", REG_SZ, Bytes("Fran\xE7" "ais \"q\" \\ \n", 17)},
        {"Expand", REG_EXPAND_SZ, Bytes("%HOME%\\x", 9)},
        {"List", REG_MULTI_SZ, Bytes("one\0two\0", 9)},
        {"Blob", REG_BINARY, {0, 1, 0xFF, '"', '\n'}},
        {"Number", REG_DWORD, {1, 0, 0, 0}},
        {"Wide", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"LongDword", REG_DWORD, {1, 2, 3, 4, 5, 6, 7, 8}},   // kept as given
        {"Odd", 0x1234, {9}},
        {"", REG_SZ, Bytes("default", 8)},
        {"Empty", REG_BINARY, {}},
    };
    for (const auto& c : cases)
        ASSERT_EQ(Set(c.name, c.type, c.data), 0) << c.name;
    // Reopen makes the reads below come from the saved file rather than the cache, so each case
    // checks a full save and reload of both data and type.
    Reopen();
    for (const auto& c : cases) {
        DWORD type = 0;
        EXPECT_EQ(Get(c.name, &type), c.data) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
    }
    // Human-readable.
    const std::string file = File();
    EXPECT_NE(file.find("[Software\\Company\\Product]\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\"Number\"=dword:00000001\n"), std::string::npos) << file;
    // The source text has ç as the single byte E7 and the file holds it as UTF-8 (C3 A7), with
    // quote, backslash and newline escaped.
    EXPECT_NE(file.find("\"Text\"=sz:\"Fran\xC3\xA7" "ais \\\"q\\\" \\\\ \\n\"\n"), std::string::npos) << file;
    // A REG_MULTI_SZ is written as a comma-separated list of quoted strings, with no terminating
    // zeros in the text.
    EXPECT_NE(file.find("\"List\"=multi_sz:\"one\",\"two\"\n"), std::string::npos) << file;
}

TEST_F(Registry, StringsAreStoredWithTheirTerminatingZero)
{
    // Given already ends in its zero and Forgotten does not; both must read back as four bytes, so
    // a missing terminator is added and a present one is not doubled.
    ASSERT_EQ(Set("Given", REG_SZ, Bytes("abc", 4)), 0);
    ASSERT_EQ(Set("Forgotten", REG_SZ, Bytes("abc", 3)), 0);
    EXPECT_EQ(Get("Given"), Bytes("abc", 4));
    EXPECT_EQ(Get("Forgotten"), Bytes("abc", 4));
    // A multi-string also gets its ending: the three bytes a 0 b read back as the five bytes a 0 b
    // 0 0, each string closed by a zero and the list by one more.
    ASSERT_EQ(Set("List", REG_MULTI_SZ, Bytes("a\0b", 3)), 0);
    EXPECT_EQ(Get("List"), Bytes("a\0b\0", 5));
}

TEST_F(Registry, QuerySizesAndMoreData)
{
    ASSERT_EQ(Set("Name", REG_SZ, Bytes("hello", 6)), 0);
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExA(key_, "name", nullptr, &type, nullptr, &size), 0);  // names ignore case
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 6u);
    // A 3-byte buffer for a 6-byte value gives ERROR_MORE_DATA and sets size to the 6 bytes
    // needed; the exact-size buffer below then succeeds.
    char small[3] = "xx";
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExA(key_, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), LONG(ERROR_MORE_DATA));
    EXPECT_EQ(size, 6u);
    char exact[6];
    size = 6;
    EXPECT_EQ(RegQueryValueExA(key_, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(exact), &size), 0);
    EXPECT_STREQ(exact, "hello");
    EXPECT_EQ(RegQueryValueExA(key_, "Absent", nullptr, nullptr, nullptr, &size), LONG(ERROR_FILE_NOT_FOUND));
    // A data buffer passed with no size pointer is refused with ERROR_INVALID_PARAMETER.
    EXPECT_EQ(RegQueryValueExA(key_, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(exact), nullptr),
              LONG(ERROR_INVALID_PARAMETER));
}

TEST_F(Registry, KeysAreCreatedOpenedEnumeratedAndDeleted)
{
    HKEY sub = nullptr;
    DWORD disposition = 0;
    // One call creates both Beta and Inner, so the disposition reports a new key.
    ASSERT_EQ(RegCreateKeyExA(key_, "Beta\\Inner", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, &disposition), 0);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(sub);
    ASSERT_EQ(RegCreateKeyExA(key_, "alpha", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, &disposition), 0);
    RegCloseKey(sub);
    // BETA finds the existing Beta despite the case, so the disposition reports an existing key.
    ASSERT_EQ(RegCreateKeyExA(key_, "BETA", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, &disposition), 0);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(sub);
    // Alphabetical, ignoring case; then no more items.
    std::vector<std::string> names;
    char name[64];
    // Enumeration runs index by index until ERROR_NO_MORE_ITEMS; size comes back as the name
    // length without its zero, and Beta keeps the case it was created with.
    for (DWORD i = 0;; ++i) {
        DWORD size = sizeof name;
        const LONG r = RegEnumKeyExA(key_, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (r == LONG(ERROR_NO_MORE_ITEMS))
            break;
        ASSERT_EQ(r, 0);
        EXPECT_EQ(size, std::strlen(name));
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Beta"}));
    ASSERT_EQ(Set("LongerName", REG_BINARY, {1, 2, 3}), 0);
    DWORD subKeys = 0, longestKey = 0, values = 0, longestName = 0, longestData = 0;
    ASSERT_EQ(RegQueryInfoKeyA(key_, nullptr, nullptr, nullptr, &subKeys, &longestKey, nullptr, &values, &longestName,
                               &longestData, nullptr, nullptr),
              0);
    // Only direct sub-keys count, so Inner is left out: two keys with alpha the longest at 5, and
    // one value LongerName of 10 characters holding 3 bytes.
    EXPECT_EQ(subKeys, 2u);
    EXPECT_EQ(longestKey, 5u);
    EXPECT_EQ(values, 1u);
    EXPECT_EQ(longestName, 10u);
    EXPECT_EQ(longestData, 3u);
    DWORD tiny = 3;
    // A 3-character buffer cannot hold "alpha" and its zero, so the call reports ERROR_MORE_DATA.
    EXPECT_EQ(RegEnumKeyExA(key_, 0, name, &tiny, nullptr, nullptr, nullptr, nullptr), LONG(ERROR_MORE_DATA));
    // A key with sub-keys cannot be deleted; its last sub-key can, then it can.
    EXPECT_EQ(RegDeleteKeyA(key_, "Beta"), LONG(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegDeleteKeyA(key_, "Beta\\Inner"), 0);
    EXPECT_EQ(RegDeleteKeyA(key_, "Beta"), 0);
    EXPECT_EQ(RegOpenKeyExA(key_, "Beta", 0, KEY_READ, &sub), LONG(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegDeleteKeyA(key_, "Beta"), LONG(ERROR_FILE_NOT_FOUND));
    // A leading separator and an empty path part between two separators are both refused with
    // ERROR_BAD_PATHNAME.
    const char* badPaths[] = {"\\Leading", "Double\\\\Separator"};
    for (const char* p : badPaths)
        EXPECT_EQ(RegCreateKeyExA(key_, p, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), LONG(ERROR_BAD_PATHNAME)) << p;
}

TEST_F(Registry, ValuesEnumerateInTheOrderTheyWereSetAndDelete)
{
    for (const char* n : {"zeta", "alpha", "mid"})
        ASSERT_EQ(Set(n, REG_DWORD, {1, 0, 0, 0}), 0);
    ASSERT_EQ(Set("ALPHA", REG_DWORD, {2, 0, 0, 0}), 0);  // the same value: keeps its place and its name
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        char name[32];
        DWORD nameSize = sizeof name, type = 0, value = 0, size = 4;
        // The data buffer is four bytes, matching every REG_DWORD set in this test.
        const LONG r = RegEnumValueA(key_, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        if (r == LONG(ERROR_NO_MORE_ITEMS))
            break;
        ASSERT_EQ(r, 0);
        names.push_back(std::string(name) + "=" + std::to_string(value));
    }
    // Values list in the order they were first set, unlike keys, which list alphabetically.
    EXPECT_EQ(names, (std::vector<std::string>{"zeta=1", "alpha=2", "mid=1"}));
    // Deleting by a name in another case works once; the second delete finds nothing.
    EXPECT_EQ(RegDeleteValueA(key_, "Alpha"), 0);
    EXPECT_EQ(RegDeleteValueA(key_, "Alpha"), LONG(ERROR_FILE_NOT_FOUND));
    // After Reopen the read shows that the deletion was saved to the file, not only made in the
    // cache.
    Reopen();
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key_, "alpha", nullptr, nullptr, nullptr, &size), LONG(ERROR_FILE_NOT_FOUND));
}

TEST_F(Registry, HandlesRightsAndDeletedKeys)
{
    HKEY reader = nullptr, victim = nullptr;
    // A second handle on the same key, opened with KEY_READ alone, is refused writes although key_
    // on the same key may write.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Company\\Product", 0, KEY_READ, &reader), 0);
    EXPECT_EQ(RegSetValueExA(reader, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>("\1\0\0\0"), 4), LONG(ERROR_ACCESS_DENIED));
    ASSERT_EQ(RegCreateKeyExA(key_, "Doomed", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &victim, nullptr), 0);
    ASSERT_EQ(RegDeleteKeyA(key_, "Doomed"), 0);
    DWORD size = 0;
    // victim still refers to the deleted key: queries and writes through it fail with
    // ERROR_KEY_DELETED, yet closing it succeeds once.
    EXPECT_EQ(RegQueryValueExA(victim, "x", nullptr, nullptr, nullptr, &size), LONG(ERROR_KEY_DELETED));
    EXPECT_EQ(RegSetValueExA(victim, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>("\1\0\0\0"), 4), LONG(ERROR_KEY_DELETED));
    EXPECT_EQ(RegCloseKey(victim), 0);
    EXPECT_EQ(RegCloseKey(victim), LONG(ERROR_INVALID_HANDLE));  // closed: stale
    EXPECT_EQ(RegQueryValueExA(victim, "x", nullptr, nullptr, nullptr, &size), LONG(ERROR_INVALID_HANDLE));
    // A handle value the registry never returned is refused like a closed one.
    EXPECT_EQ(RegQueryValueExA(reinterpret_cast<HKEY>(ULONG_PTR(0x1234)), "x", nullptr, nullptr, nullptr, &size),
              LONG(ERROR_INVALID_HANDLE));
    RegCloseKey(reader);
}

TEST_F(Registry, TheMachineHiveIsReadOnly)
{
    // The machine hive is read from machine.reg in the same folder; it is written here in the text
    // format with its header line.
    std::ofstream(root_ / "machine.reg") << "KXREG 1\n[Software\\Vendor]\n\"Installed\"=dword:00000001\n";
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Vendor", 0, KEY_READ, &key), 0);
    DWORD value = 0, size = 4;
    EXPECT_EQ(RegQueryValueExA(key, "Installed", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), 0);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(RegSetValueExA(key, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), LONG(ERROR_ACCESS_DENIED));
    RegCloseKey(key);
    // Write rights are refused at open time too: opening with KEY_ALL_ACCESS and creating a key
    // both give ERROR_ACCESS_DENIED.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Vendor", 0, KEY_ALL_ACCESS, &key), LONG(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\New", 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
              LONG(ERROR_ACCESS_DENIED));
}

TEST_F(Registry, ADamagedFileIsKeptAsideAndWhatCanBeReadSurvives)
{
    // The file mixes a good value, a dword with bad digits, a garbage line, and an unclosed key
    // line followed by a value.
    const std::string damaged = "KXREG 1\n[Software\\Company\\Product]\n\"Good\"=dword:00000007\n"
                                "\"Bad\"=dword:zz\nthis line is garbage\n[Unclosed\n\"Later\"=sz:\"kept\"\n";
    // Closing key_ and setting the root after the file is written makes the next open read this
    // damaged file instead of the hive cached by SetUp.
    RegCloseKey(key_);
    std::ofstream(root_ / "user.reg", std::ios::binary) << damaged;
    kxp::SetRegistryRoot(root_.string());
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Company\\Product", 0, KEY_ALL_ACCESS, &key_), 0);
    EXPECT_EQ(Get("Good"), (std::vector<std::uint8_t>{7, 0, 0, 0}));
    // The damaged file was copied aside unchanged, and the file now holds what could be read.
    std::string aside;
    for (const auto& entry : fs::directory_iterator(root_))
        if (entry.path().filename().string().rfind("user.reg.corrupt-", 0) == 0)
            aside = entry.path().filename().string();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(File(aside.c_str()), damaged);
    // The rewritten file drops the garbage line and keeps the Good value.
    EXPECT_EQ(File().find("garbage"), std::string::npos);
    EXPECT_NE(File().find("\"Good\"=dword:00000007"), std::string::npos);
    // A later value after the bad key line belongs to no key and is in the copy only.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key_, "Later", nullptr, nullptr, nullptr, &size), LONG(ERROR_FILE_NOT_FOUND));
}

}  // namespace
