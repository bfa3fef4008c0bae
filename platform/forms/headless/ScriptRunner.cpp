/*
 * Runs a line-based script against the headless platform. runScript installs the platform, makes
 * the Runner's modalLoop the platform's modal loop, calls the start function, and then lets
 * topLevel read the lines that remain. Each line is tokenized, found in a command table, checked
 * for its word count and sent to a member that resolves FORM.CONTROL targets, acts as a user
 * would, or prints state as tab-separated fields. Between commands, settle drains posted work and
 * turns a swallowed abort into a failure. When a run fails, runScript reports the script position
 * and unloads every form.
 */
#include "platform/forms/headless/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <istream>
#include <ostream>
#include <span>
#include <sstream>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/ListView.h"
#include "platform/forms/headless/HeadlessPlatform.h"
#include "platform/forms/headless/Tsv.h"
#include "platform/report/ReportEngine.h"
#include "platform/vb/Runtime.h"

namespace forms {

namespace {

// quoted marks a token written in quotes, so parseNumber can reject "12" written as a text.
struct Token {
    std::string text;
    bool quoted = false;
};

// Every script error is a ScriptAbort; runScript reports it as kScriptError.
[[noreturn]] void fail(std::string message) { throw ScriptAbort{std::move(message)}; }

// tolower gets an unsigned char value, because a negative char is not a valid argument.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// Splits a command line into words and quoted texts; "#" outside quotes starts a comment.
std::vector<Token> tokenize(const std::string& line) {
    std::vector<Token> out;
    std::size_t i = 0;
    // Example: `click Main.Ok  # go` gives the tokens click and Main.Ok; the rest after # is
    // dropped.
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token t{{}, true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    t.text += d;
                    continue;
                }
                // A backslash at the very end of the line is an error, so the escape never reads
                // past the line.
                if (i >= line.size()) fail("a text ends with a lone backslash");
                const char e = line[i++];
                switch (e) {
                    case '"': t.text += '"'; break;
                    case '\\': t.text += '\\'; break;
                    case 't': t.text += '\t'; break;
                    case 'n': t.text += '\n'; break;
                    default: fail(std::string("unknown escape \\") + e + " in a text (write \\\\ for a backslash)");
                }
            }
            if (!closed) fail("a text is missing its closing quote");
            out.push_back(std::move(t));
        } else {
            Token t;
            // A bare word also ends at '#', so `Main.Ok#x` yields Main.Ok and the next pass of the
            // outer loop treats the rest as a comment.
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#')
                t.text += line[i++];
            out.push_back(std::move(t));
        }
    }
    return out;
}

/// A row or column number: digits only, and small enough for an int (a
/// longer one is a script error, not an exception out of the runner).
int parseNumber(const Token& t, const char* what) {
    // from_chars alone would accept "-3" and stop early on "12a". The check for a leading digit
    // rejects signs, stop != end rejects trailing characters, and the error code rejects values
    // too large for an int.
    int n = 0;
    const char* end = t.text.data() + t.text.size();
    const auto [stop, error] = std::from_chars(t.text.data(), end, n);
    if (t.quoted || t.text.empty() || !std::isdigit(static_cast<unsigned char>(t.text[0])) || stop != end ||
        error != std::errc())
        fail(std::string("expected a ") + what + " number, got \"" + t.text + "\"");
    return n;
}

// Two tab-separated words, such as "enabled\tvisible".
std::string stateWords(const Control& c) {
    return std::string(c.Enabled() ? "enabled" : "disabled") + "\t" + (c.Visible() ? "visible" : "hidden");
}

struct Target {
    Form* form = nullptr;
    Control* control = nullptr;
    std::string name;  // as written, for messages
};

class Runner {
public:
    Runner(std::istream& in, std::ostream& out, HeadlessPlatform& platform, std::string name)
        : in_(in), out_(out), platform_(platform), name_(std::move(name)) {}

    /// The nested loop of a modal form: commands until the form closes. Work
    /// posted by the command that closed it (activating the window below) is
    /// left to the loop that called Show, as the window's own loop has ended.
    void modalLoop(Form& form) {
        // settle runs before each line because the command that showed this form may have posted
        // work. The form is checked again afterwards because that work may have closed it.
        while (form.isLoaded() && form.isVisible()) {
            settle();
            if (!form.isLoaded() || !form.isVisible()) break;
            std::string line;
            // When the script runs out while the form is shown, the form is closed the way a user
            // would close it; closeAtEnd fails if the form refuses.
            if (!nextLine(line)) {
                closeAtEnd(form);
                break;
            }
            execute(line);
        }
    }

    /// Commands left after the first window closed, then closing what is still shown.
    void topLevel() {
        settle();
        std::string line;
        while (nextLine(line)) {
            execute(line);
            settle();
        }
        // From here on, where() reports "end of script".
        atEnd_ = true;
        // Forms are closed one at a time, with a settle after each, because closing one can
        // activate or open another. After 101 closes the guard stops the script.
        for (int guard = 0; Form* f = Forms::activeForm(); ++guard) {
            if (guard > 100) fail("windows keep opening while the script closes them");
            closeAtEnd(*f);
            settle();
        }
        if (const std::size_t unused = platform_.pendingAnswers(); unused > 0) {
            const int answerLine = answerLines_[answerLines_.size() - unused];
            platform_.clearAnswers();
            fail("the answer given at line " + std::to_string(answerLine) + " was never asked for");
        }
    }

    std::string where() const {
        if (atEnd_) return name_ + ": end of script: ";
        if (lineNo_ == 0) return name_ + ": at start: ";
        return name_ + ":" + std::to_string(lineNo_) + ": ";
    }

private:
    // Reads bytes directly from the stream buffer. It returns false only when no character is
    // left, so a final line without a line break still counts. lineNo_ counts each line read.
    bool nextLine(std::string& line) {
        line.clear();
        std::streambuf* source = in_.rdbuf();
        // A stream without a buffer is treated as an empty script.
        int c = source ? source->sbumpc() : std::char_traits<char>::eof();
        if (c == std::char_traits<char>::eof()) return false;
        ++lineNo_;
        for (; c != std::char_traits<char>::eof() && c != '\n'; c = source->sbumpc()) {
            // A file without line breaks (a device, a binary file) must not fill the memory.
            if (line.size() == kMaxScriptLine)
                fail("the line is longer than " + std::to_string(kMaxScriptLine) + " characters");
            line += static_cast<char>(c);
        }
        // Drops the carriage return of a CRLF line ending.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }

    /// Runs what the event loop has pending; stops the script when an abort was swallowed.
    void settle() {
        platform_.runPosted();
        if (std::optional<std::string> pending = platform_.takePendingAbort()) fail(*pending);
    }

    // atEnd_ is set during the close so messages raised by it read "end of script", and restored
    // afterwards for callers in the middle of a run.
    void closeAtEnd(Form& form) {
        const bool saved = atEnd_;
        atEnd_ = true;
        if (!form.userClose())
            fail(form.Name() + " is still open at the end of the script (its QueryUnload or Unload kept it open)");
        atEnd_ = saved;
    }

    // ---- targets ----------------------------------------------------------------------------

    Target resolve(const Token& token, bool mustBeActive, bool formAlone = false) {
        // The text before the first dot names the form and the text after it names the control:
        // "Main.Grid1" gives form Main and control Grid1. A bare form name is allowed only with
        // formAlone. With mustBeActive, the form must also be the active window.
        Target t;
        t.name = token.text;
        const std::size_t dot = token.text.find('.');
        const std::string formName = token.text.substr(0, dot);
        if (dot == std::string::npos && !formAlone) fail("expected FORM.CONTROL, got \"" + token.text + "\"");
        t.form = Forms::find(formName);
        if (!t.form) fail("no open form named " + formName);
        if (mustBeActive) {
            Form* active = Forms::activeForm();
            if (active != t.form)
                fail(formName + (active ? " is not the active window (" + active->Name() + " is)" : " is not shown"));
        }
        if (dot == std::string::npos) return t;
        const std::string controlName = token.text.substr(dot + 1);
        t.control = t.form->findControl(controlName);
        if (!t.control) fail("form " + t.form->Name() + " has no control named " + controlName);
        return t;
    }

    /// A user can act on a control only when it is shown and enabled.
    void requireUsable(const Target& t) {
        // Menu entries use their own Visible and Enabled. Other controls use isShown and isUsable.
        Control& c = *t.control;
        // Menu entries belong to a pop-up that is hidden until shown; their own flags count.
        const bool shown = c.kind() == ControlKind::Menu ? c.Visible() : c.isShown();
        const bool usable = c.kind() == ControlKind::Menu ? c.Enabled() : c.isUsable();
        if (!shown) fail(t.name + " is hidden");
        if (!usable) fail(t.name + " is disabled");
    }

    // SetFocus is called only when the control does not already have the focus.
    void focus(const Target& t) {
        if (!t.control->isFocusableKind()) fail(t.name + " cannot take the focus");
        if (!t.control->hasFocus()) t.control->SetFocus();
    }

    // Counts the words after the command name: `cell Main.G 2` gives 2, below the minimum of 3, so
    // the usage is shown.
    void arity(const std::vector<Token>& tokens, std::size_t min, std::size_t max, const char* usage) {
        const std::size_t n = tokens.size() - 1;
        if (n < min || n > max) fail(std::string("usage: ") + usage);
    }

    // ---- commands ------------------------------------------------------------------------------

    using Tokens = std::vector<Token>;

    /// A script command: its name, how many words may follow it, the usage
    /// shown when that count is wrong, and what it does.
    struct Command {
        std::string_view name;
        std::size_t min, max;
        const char* usage;
        void (Runner::*run)(const Tokens&);
    };
    static std::span<const Command> commands();

    // Blank lines and comment-only lines give no tokens and are skipped. Command names match in
    // any case; the arguments keep their case.
    void execute(const std::string& line) {
        const Tokens tokens = tokenize(line);
        if (tokens.empty()) return;
        const std::string name = lower(tokens[0].text);
        const std::span<const Command> all = commands();
        const auto command = std::find_if(all.begin(), all.end(), [&](const Command& c) { return c.name == name; });
        if (command == all.end()) fail("unknown command \"" + tokens[0].text + "\"");
        arity(tokens, command->min, command->max, command->usage);
        (this->*command->run)(tokens);
    }

    // Like the other commands that act on a control, this needs the form to be active and the
    // control to be shown and enabled.
    void runClick(const Tokens& tokens) {
        const Target t = resolve(tokens[1], true);
        requireUsable(t);
        t.control->userClick();
    }

    void runDoubleClick(const Tokens& tokens) {
        const Target t = resolve(tokens[1], true);
        requireUsable(t);
        t.control->userDoubleClick();
    }

    // A right-button press and release at the middle of the control, or at the middle of a grid
    // cell when ROW COL are given.
    void runRightClick(const Tokens& tokens) {
        const Target t = resolve(tokens[1], true);
        requireUsable(t);
        float x = 0, y = 0;
        pointOf(t, tokens, x, y);
        t.control->userMouseDown(vbRightButton, 0, x, y);
        t.control->userMouseUp(vbRightButton, 0, x, y);
    }

    // A move with no button pressed; unlike a click, it works on a hidden or disabled control.
    void runHover(const Tokens& tokens) {
        const Target t = resolve(tokens[1], true);
        float x = 0, y = 0;
        pointOf(t, tokens, x, y);
        t.control->userMouseMove(0, 0, x, y);
    }

    // With only a form named, the key goes to the form and the focus stays where it is. With a
    // control named, that control must be usable and takes the focus first.
    void runKey(const Tokens& tokens) {
        const Target t = resolve(tokens[1], true, true);
        const std::optional<KeyStroke> key = parseKeyName(tokens[2].text);
        if (!key) fail("unknown key \"" + tokens[2].text + "\"");
        if (t.control) {
            requireUsable(t);
            focus(t);
        }
        t.form->userKey(*key);
    }

    // Sends one keystroke per code point, so "ab" sends two. The active form is looked up for each
    // one and settle runs between them, so a key that closes the last window stops the rest.
    void runType(const Tokens& tokens) {
        const Target t = resolve(tokens[1], true);
        requireUsable(t);
        focus(t);
        for (char32_t ch : utf8CodePoints(tokens[2].text)) {
            Form* f = Forms::activeForm();
            if (!f) break;
            f->userKey(keyForCharacter(ch));
            settle();
        }
    }

    // Sets the text directly, without keystrokes. A drop-down-list combo accepts only one of its
    // entries, since findEntry returns a negative value when the entry is missing.
    void runSet(const Tokens& tokens) {
        const Target t = resolve(tokens[1], true);
        requireUsable(t);
        if (auto* box = dynamic_cast<TextBox*>(t.control)) {
            box->setText(tokens[2].text);
        } else if (auto* combo = dynamic_cast<ComboBox*>(t.control)) {
            if (combo->Style() == vbComboDropdownList && combo->findEntry(tokens[2].text) < 0)
                fail(t.name + " is a drop-down list without the entry \"" + tokens[2].text + "\"");
            combo->setText(tokens[2].text);
        } else {
            fail("set works on text boxes and combo boxes, not on " + t.name);
        }
    }

    // A list view is searched by item text. Items count from 1, so 0 means not found, and the
    // first match wins.
    void runChoose(const Tokens& tokens) {
        const Target t = resolve(tokens[1], true);
        requireUsable(t);
        if (auto* list = dynamic_cast<ListControl*>(t.control)) {
            if (!list->userChoose(tokens[2].text)) fail(t.name + " has no entry \"" + tokens[2].text + "\"");
        } else if (auto* view = dynamic_cast<ListView*>(t.control)) {
            int found = 0;
            for (int i = 1; i <= view->ListItems().Count() && !found; ++i)
                if (view->ListItems()(i).Text() == tokens[2].text) found = i;
            if (!found) fail(t.name + " has no item \"" + tokens[2].text + "\"");
            view->userClickItem(found);
        } else {
            fail("choose works on combo boxes, list boxes and list views, not on " + t.name);
        }
    }

    // N counts data rows from 1, below the fixed rows: with 1 fixed row, N 3 clicks grid row 3.
    // The current column is kept if it is a data column. Otherwise the first non-fixed column is
    // used, limited to the last column: with FixedCols 1, Col 0 and 5 columns, that is column 1.
    // List boxes count from 0, hence n - 1.
    void runRow(const Tokens& tokens) {
        const Target t = resolve(tokens[1], true);
        requireUsable(t);
        const int n = parseNumber(tokens[2], "row");
        if (auto* grid = dynamic_cast<Grid*>(t.control)) {
            const int dataRows = grid->Rows() - grid->FixedRows();
            if (n < 1 || n > dataRows) fail(t.name + " has no data row " + std::to_string(n));
            const int col = grid->Col() >= grid->FixedCols() ? grid->Col() : std::min(grid->FixedCols(), grid->Cols() - 1);
            grid->userClickCell(grid->FixedRows() + n - 1, col);
        } else if (auto* view = dynamic_cast<ListView*>(t.control)) {
            if (n < 1 || n > view->ListItems().Count()) fail(t.name + " has no item " + std::to_string(n));
            view->userClickItem(n);
        } else if (auto* list = dynamic_cast<ListControl*>(t.control)) {
            if (!list->userChooseIndex(n - 1)) fail(t.name + " has no entry " + std::to_string(n));
        } else {
            fail("row works on grids and lists, not on " + t.name);
        }
    }

    // ROW counts data rows from 1, but COL is the grid's own column index, fixed columns included.
    // The grid takes the focus only when it can.
    void runCell(const Tokens& tokens) {
        const Target t = resolve(tokens[1], true);
        requireUsable(t);
        auto* grid = dynamic_cast<Grid*>(t.control);
        if (!grid) fail("cell works on grids, not on " + t.name);
        const int row = parseNumber(tokens[2], "row");
        const int col = parseNumber(tokens[3], "column");
        if (row < 1 || row > grid->Rows() - grid->FixedRows()) fail(t.name + " has no data row " + std::to_string(row));
        if (col >= grid->Cols()) fail(t.name + " has no column " + std::to_string(col));
        if (grid->canTakeFocus() && !grid->hasFocus()) grid->SetFocus();
        grid->userMoveTo(grid->FixedRows() + row - 1, col);
    }

    // Matches the answer names in any case. The line number is kept so topLevel can name an answer
    // that was never used.
    void runAnswer(const Tokens& tokens) {
        const std::string a = lower(tokens[1].text);
        int answer = 0;
        for (int candidate : {vbOK, vbCancel, vbAbort, vbRetry, vbIgnore, vbYes, vbNo})
            if (a == lower(answerName(candidate))) answer = candidate;
        if (!answer) fail("unknown answer \"" + tokens[1].text + "\"");
        platform_.queueAnswer(answer);
        answerLines_.push_back(lineNo_);
    }

    // The result of userClose is ignored, so a form that refuses to close is not an error here.
    void runClose(const Tokens& tokens) { resolve(tokens[1], true, true).form->userClose(); }

    // The form need not be active. A form alone prints its caption and whether it is visible.
    void runPrint(const Tokens& tokens) { print(resolve(tokens[1], false, true)); }

    void runTip(const Tokens& tokens) { out_ << tsvField(resolve(tokens[1], false).control->ToolTipText()) << '\n'; }

    void runSelection(const Tokens& tokens) { printSelection(resolve(tokens[1], false)); }

    // Prints FORM, FORM.CONTROL when a control has the focus, or (none) when no form is active.
    void runFocus(const Tokens&) {
        Form* f = Forms::activeForm();
        if (!f) out_ << "(none)\n";
        else out_ << f->Name() << (f->ActiveControl() ? "." + f->ActiveControl()->Name() : std::string()) << '\n';
    }

    // Prints only the boxes shown since the last messages command, as icon, title and text.
    void runMessages(const Tokens&) {
        for (const HeadlessPlatform::Message& m : platform_.takeNewMessages())
            out_ << iconName(m.buttons) << '\t' << tsvField(m.title) << '\t' << tsvField(m.text) << '\n';
    }

    // The platform returns the whole list, so the runner keeps its own mark and prints only the
    // entries added since the last call; programs works the same way.
    void runPopups(const Tokens&) {
        const auto& popups = platform_.popupMenus();
        for (std::size_t i = popupsTaken_; i < popups.size(); ++i) out_ << popups[i] << '\n';
        popupsTaken_ = popups.size();
    }

    void runPrograms(const Tokens&) {
        const auto& programs = platform_.startedPrograms();
        for (std::size_t i = programsTaken_; i < programs.size(); ++i) {
            out_ << tsvField(programs[i].path);
            for (const std::string& a : programs[i].args) out_ << '\t' << tsvField(a);
            out_ << '\n';
        }
        programsTaken_ = programs.size();
    }

    void runReports(const Tokens&) {
        for (const std::string& file : report::takeWrittenReports()) out_ << tsvField(file) << '\n';
    }

    // The new time is what Now returns until the next clock command.
    void runClock(const Tokens& tokens) {
        vb::Date when;
        if (!vb::TryParseDate(tokens[1].text, when)) fail("\"" + tokens[1].text + "\" is not a date and time");
        platform_.setNow(when);
    }

    void runEcho(const Tokens& tokens) { out_ << tsvField(tokens[1].text) << '\n'; }

    /// The point of an optional ROW COL (a grid cell, data rows from 1) or the control's middle.
    void pointOf(const Target& t, const std::vector<Token>& tokens, float& x, float& y) {
        // Without ROW COL, the point is the middle of the control. Three words after the command
        // is an error.
        x = static_cast<float>(t.control->Width()) / 2;
        y = static_cast<float>(t.control->Height()) / 2;
        if (tokens.size() == 2) return;
        if (tokens.size() != 4) fail("expected ROW and COL after " + t.name);
        auto* grid = dynamic_cast<Grid*>(t.control);
        if (!grid) fail("ROW COL apply to grids, not to " + t.name);
        // ROW counts data rows from 1 and COL is a raw column index. Row 0 maps above the fixed
        // rows and fails. With 1 fixed row, ROW 2 is grid row 2, and x is that column's ColPos
        // plus half its width.
        const int row = grid->FixedRows() + parseNumber(tokens[2], "row") - 1;
        const int col = parseNumber(tokens[3], "column");
        if (row < grid->FixedRows() || row >= grid->Rows() || col >= grid->Cols())
            fail(t.name + " has no cell " + tokens[2].text + " " + tokens[3].text);
        x = static_cast<float>(grid->ColPos(col)) + static_cast<float>(grid->ColWidth(col)) / 2;
        y = static_cast<float>(grid->RowPos(row)) + static_cast<float>(grid->RowHeight(row)) / 2;
    }

    // A grid prints every row, fixed rows included. A list view prints a header row only when it
    // has columns, then each item's text followed by its SubItems 1 to columns - 1. A control that
    // matches no branch prints nothing.
    void print(const Target& t) {
        if (!t.control) {
            out_ << tsvField(t.form->Caption()) << '\t' << (t.form->isVisible() ? "visible" : "hidden") << '\n';
            return;
        }
        Control* c = t.control;
        if (auto* grid = dynamic_cast<Grid*>(c)) {
            std::vector<std::string> cells(static_cast<std::size_t>(grid->Cols()));
            for (int r = 0; r < grid->Rows(); ++r) {
                for (int k = 0; k < grid->Cols(); ++k) cells[static_cast<std::size_t>(k)] = grid->TextMatrix(r, k);
                out_ << tsvLine(cells) << '\n';
            }
        } else if (auto* view = dynamic_cast<ListView*>(c)) {
            const int columns = view->ColumnHeaders().Count();
            std::vector<std::string> cells;
            if (columns > 0) {
                for (int k = 1; k <= columns; ++k) cells.push_back(view->ColumnHeaders()(k).Text());
                out_ << tsvLine(cells) << '\n';
            }
            for (int i = 1; i <= view->ListItems().Count(); ++i) {
                const ListItem& item = view->ListItems()(i);
                // assign clears the previous row and starts the new one with the item's text.
                cells.assign(1, item.Text());
                for (int k = 1; k < columns; ++k) cells.push_back(item.SubItems(k));
                out_ << tsvLine(cells) << '\n';
            }
        } else if (auto* list = dynamic_cast<ListBox*>(c)) {
            for (int i = 0; i < list->ListCount(); ++i) out_ << tsvField(list->List(i)) << '\n';
        } else if (auto* box = dynamic_cast<TextBox*>(c)) {
            out_ << tsvField(box->Text()) << '\t' << stateWords(*c) << '\n';
        } else if (auto* combo = dynamic_cast<ComboBox*>(c)) {
            out_ << tsvField(combo->Text()) << '\t' << stateWords(*c) << '\n';
        } else if (auto* label = dynamic_cast<Label*>(c)) {
            out_ << tsvField(label->Caption()) << '\t' << stateWords(*c) << '\n';
        } else if (auto* button = dynamic_cast<CommandButton*>(c)) {
            out_ << tsvField(button->Caption()) << '\t' << stateWords(*c) << '\n';
        } else if (auto* option = dynamic_cast<OptionButton*>(c)) {
            out_ << tsvField(option->Caption()) << '\t' << (option->Value() ? "True" : "False") << '\t'
                 << stateWords(*c) << '\n';
        } else if (auto* check = dynamic_cast<CheckBox*>(c)) {
            // The check box value is printed as a number, while the option button above prints
            // True or False.
            out_ << tsvField(check->Caption()) << '\t' << check->Value() << '\t' << stateWords(*c) << '\n';
        } else if (auto* frame = dynamic_cast<Frame*>(c)) {
            out_ << tsvField(frame->Caption()) << '\t' << stateWords(*c) << '\n';
        } else if (auto* menu = dynamic_cast<Menu*>(c)) {
            out_ << tsvField(menu->Caption()) << '\t' << stateWords(*c) << '\n';
        } else if (auto* image = dynamic_cast<Image*>(c)) {
            out_ << tsvField(image->Picture()) << '\t' << stateWords(*c) << '\n';
        }
    }

    // A grid prints Row, Col, RowSel, ColSel and TopRow as raw indices that include the fixed rows
    // and columns. A list view prints 0 when nothing is selected.
    void printSelection(const Target& t) {
        if (auto* grid = dynamic_cast<Grid*>(t.control)) {
            out_ << grid->Row() << '\t' << grid->Col() << '\t' << grid->RowSel() << '\t' << grid->ColSel() << '\t'
                 << grid->TopRow() << '\n';
        } else if (auto* view = dynamic_cast<ListView*>(t.control)) {
            out_ << (view->SelectedItem() ? view->SelectedItem()->Index() : 0) << '\n';
        } else if (auto* list = dynamic_cast<ListControl*>(t.control)) {
            out_ << list->ListIndex() << '\n';
        } else if (auto* box = dynamic_cast<TextBox*>(t.control)) {
            out_ << box->SelStart() << '\t' << box->SelLength() << '\n';
        } else {
            fail("selection works on grids, lists and text boxes, not on " + t.name);
        }
    }

    std::istream& in_;
    std::ostream& out_;
    HeadlessPlatform& platform_;
    std::string name_;
    int lineNo_ = 0;
    bool atEnd_ = false;
    std::vector<int> answerLines_;
    std::size_t popupsTaken_ = 0;
    std::size_t programsTaken_ = 0;
};

// The table is built once. Its names are lower case because execute lowers the word it looks up,
// and a name not in the table is an unknown command.
std::span<const Runner::Command> Runner::commands() {
    static const Command table[] = {
        {"click", 1, 1, "click|dblclick FORM.CONTROL", &Runner::runClick},
        {"dblclick", 1, 1, "click|dblclick FORM.CONTROL", &Runner::runDoubleClick},
        {"rclick", 1, 3, "rclick FORM.CONTROL [ROW COL]", &Runner::runRightClick},
        {"hover", 1, 3, "hover FORM.CONTROL [ROW COL]", &Runner::runHover},
        {"key", 2, 2, "key FORM[.CONTROL] KEY", &Runner::runKey},
        {"type", 2, 2, "type FORM.CONTROL \"text\"", &Runner::runType},
        {"set", 2, 2, "set FORM.CONTROL \"text\"", &Runner::runSet},
        {"choose", 2, 2, "choose FORM.CONTROL \"entry\"", &Runner::runChoose},
        {"row", 2, 2, "row FORM.CONTROL N", &Runner::runRow},
        {"cell", 3, 3, "cell FORM.CONTROL ROW COL", &Runner::runCell},
        {"answer", 1, 1, "answer Yes|No|Cancel|OK|Abort|Retry|Ignore", &Runner::runAnswer},
        {"close", 1, 1, "close FORM", &Runner::runClose},
        {"print", 1, 1, "print FORM[.CONTROL]", &Runner::runPrint},
        {"tip", 1, 1, "tip FORM.CONTROL", &Runner::runTip},
        {"selection", 1, 1, "selection FORM.CONTROL", &Runner::runSelection},
        {"focus", 0, 0, "focus", &Runner::runFocus},
        {"messages", 0, 0, "messages", &Runner::runMessages},
        {"popups", 0, 0, "popups", &Runner::runPopups},
        {"programs", 0, 0, "programs", &Runner::runPrograms},
        {"reports", 0, 0, "reports", &Runner::runReports},
        {"clock", 1, 1, "clock \"yyyy-mm-dd hh:mm:ss\"", &Runner::runClock},
        {"echo", 1, 1, "echo \"text\"", &Runner::runEcho},
    };
    return table;
}

/// After a stopped script nothing may stay half open for the next run.
void discardSession(HeadlessPlatform& platform) {
    // Posted work is dropped before any form unloads, so nothing left from the stopped run can
    // execute during the unloads. It is dropped again afterwards because unloading can post more.
    platform.clearPosted();
    platform.clearAnswers();
    platform.takePendingAbort();
    std::vector<Form*> loaded = Forms::loaded();
    // Forms are unloaded in the reverse of their loading order.
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) (*it)->forceUnload();
    platform.clearPosted();
}

}  // namespace

int runScript(std::istream& script, std::ostream& out, HeadlessPlatform& platform, std::function<void()> start,
              const ScriptOptions& options) {
    // Error reports go to options.errors when one is set, and to out otherwise.
    std::ostream& errors = options.errors ? *options.errors : out;
    PlatformScope scope(platform);
    Runner runner(script, out, platform, options.name);
    // The loop holds the runner by reference; it is removed again before runner goes out of scope.
    platform.setModalLoop([&runner](Form& form) { runner.modalLoop(form); });
    int status = kScriptOk;
    try {
        if (start) start();
        runner.topLevel();
    } catch (const ScriptAbort& abort) {
        errors << runner.where() << abort.message << '\n';
        status = kScriptError;
    } catch (const std::exception& e) {
        errors << runner.where() << "error: " << e.what() << '\n';
        status = kScriptFailed;
    }
    platform.setModalLoop(nullptr);
    // Only a failed run needs cleaning up; a finished run has already closed its windows in
    // topLevel.
    if (status != kScriptOk) discardSession(platform);
    out.flush();
    return status;
}

}  // namespace forms
