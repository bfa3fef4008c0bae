// Where a printer port name sends the text, and writing whole or not at all.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/vb/OutputPort.h"
#include "platform/vb/Variant.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a folder named after the process id and points XDG_CACHE_HOME at it. Bare file
// names then resolve inside it. TearDown unsets the variable and deletes the folder.
class OutputPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("despatch-port-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CACHE_HOME");
        fs::remove_all(folder);
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder;
};

// A "cups:" prefix, in either case, makes a print queue named by the rest, which may be empty.
// LPT1 and lpt3 map to /dev/lp0 and /dev/lp2, and /dev paths are devices. LPT4 and trimmed bare
// names become files in the application folder under the cache folder. Other absolute paths are
// files as given, and a blank name throws.
TEST_F(OutputPortTest, PortNamesResolveToQueuesDevicesAndFiles) {
    using Kind = vb::PortTarget::Kind;
    struct Case {
        std::string port;
        Kind kind;
        std::string path;
    };
    // The application folder that bare port names resolve into.
    const std::string cache = (folder / "despatch").string();
    for (const Case& c : std::vector<Case>{{"cups:Godown_Printer", Kind::Queue, "Godown_Printer"},
                                           {"CUPS:", Kind::Queue, ""},
                                           {"LPT1", Kind::Device, "/dev/lp0"},
                                           {"lpt3", Kind::Device, "/dev/lp2"},
                                           {"/dev/null", Kind::Device, "/dev/null"},
                                           {"/dev/usb/lp9", Kind::Device, "/dev/usb/lp9"},
                                           {"  note.prn ", Kind::File, cache + "/note.prn"},
                                           {"LPT4", Kind::File, cache + "/LPT4"},
                                           {"/tmp/x/note.prn", Kind::File, "/tmp/x/note.prn"}}) {
        const vb::PortTarget target = vb::ResolvePort(c.port);
        EXPECT_EQ(target.kind, c.kind) << c.port;
        EXPECT_EQ(target.path, c.path) << c.port;
    }
    EXPECT_THROW(vb::ResolvePort("   "), vb::RuntimeError);
}

// The older text is longer than the new one, so a write that did not replace the whole file would
// leave its tail behind. No ".partial" file may remain beside the result.
TEST_F(OutputPortTest, AFileGetsTheWholeTextAndReplacesWhatWasThere) {
    const fs::path file = folder / "note.prn";
    std::ofstream(file) << "an older, longer note that must go away";
    vb::WriteToPort(file.string(), "line 1\r\n\f\r\n");
    EXPECT_EQ(read(file), "line 1\r\n\f\r\n");
    EXPECT_FALSE(fs::exists(file.string() + ".partial"));
}

TEST_F(OutputPortTest, ADeviceFileIsWrittenInPlace) {
    EXPECT_NO_THROW(vb::WriteToPort("/dev/null", "note"));
}

// A file in a missing folder, a device that does not exist and a directory are all refused. Each
// raises error 75 with the port name in its message.
TEST_F(OutputPortTest, PortsThatCannotTakeTheNoteFailWithTheirName) {
    for (const std::string& port : {(folder / "missing" / "note.prn").string(), std::string("/dev/no-such-printer"),
                                   folder.string()}) {
        try {
            vb::WriteToPort(port, "note");
            ADD_FAILURE() << port << " took the note";
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.number(), 75) << port;
            EXPECT_NE(std::string(e.what()).find(port), std::string::npos) << e.what();
        }
    }
}

// With PATH set to the empty fixture folder, lp can't be found and the write throws. A script
// named lp is then placed there: it saves its input and arguments and exits with LP_EXIT, which
// defaults to 0. The test checks the job text and the "-s -oraw -d<queue>" arguments. It then
// checks that a non-zero exit throws.
TEST_F(OutputPortTest, AQueueWithoutTheCupsClientOrThatRefusesTheJobFails) {
    // lp is looked up on PATH: a PATH without it, then an lp that refuses.
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", folder.c_str(), 1);
    EXPECT_THROW(vb::WriteToPort("cups:Godown", "note"), vb::RuntimeError);
    const fs::path lp = folder / "lp";
    std::ofstream(lp) << "#!/bin/sh\n/bin/cat > " << (folder / "job").string() << "\necho \"$@\" > "
                      << (folder / "args").string() << "\nexit ${LP_EXIT:-0}\n";
    // owner_all includes execute permission, which lp needs to run as a program.
    fs::permissions(lp, fs::perms::owner_all);
    vb::WriteToPort("cups:Godown", "the note\r\n");
    EXPECT_EQ(read(folder / "job"), "the note\r\n");
    EXPECT_EQ(read(folder / "args"), "-s -oraw -dGodown\n");
    setenv("LP_EXIT", "1", 1);
    EXPECT_THROW(vb::WriteToPort("cups:Godown", "note"), vb::RuntimeError);
    unsetenv("LP_EXIT");
    // PATH is put back at the end of the test, since the fixture restores only XDG_CACHE_HOME.
    setenv("PATH", saved.c_str(), 1);
}

}  // namespace
