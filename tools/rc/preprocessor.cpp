/*
 * Implements the Preprocessor token source. A stack of Lexer frames, one per open file, feeds
 * Fetch. Fetch handles directive tokens itself, drops text in branches not taken, and expands
 * object-like macros into a pending queue before returning tokens. Peek and Next add one token of
 * lookahead on top of Fetch. Conditional state in conds_ spans files, and each frame records how
 * many conditionals were open when it was pushed, so a file must close its own #if blocks.
 * #include pushes a frame, header files are lexed directives-only, and #if text is tokenized,
 * rewritten for `defined`, expanded and evaluated.
 */
#include "tools/rc/preprocessor.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace kxrc {
namespace {

// These limits turn runaway input into a CompileError: include nesting, macro recursion, tokens
// from one expansion, and file size (64u << 20 = 64 MiB).
constexpr std::size_t MaxIncludeDepth = 32;
constexpr int MaxExpansionDepth = 64;
constexpr std::size_t MaxExpansionTokens = 100000;
constexpr std::uintmax_t MaxSourceSize = 64u << 20;

// The extension is compared case-insensitively. Example: 'Resource.H' matches and 'app.rc' does
// not; matching files are pushed in directives-only mode.
bool IsHeaderOnly(const std::string& path)
{
    std::string ext = fs::path(path).extension().string();
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".h" || ext == ".hh" || ext == ".hpp" || ext == ".hxx" || ext == ".c" || ext == ".inl";
}

// The platform headers that scripts written for Windows include for their constants.
bool IsSystemHeader(const std::string& name)
{
    std::string lower;
    for (char c : name)
        lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    for (const char* h : {"windows.h", "winres.h", "winresrc.h", "afxres.h", "winuser.h", "winver.h", "commctrl.h",
                          "dlgs.h", "richedit.h"})
        if (lower == h)
            return true;
    return false;
}

// Returns nullopt when the path is not a regular file, exceeds MaxSourceSize or cannot be opened.
// The error_code overloads keep these checks from throwing.
std::optional<std::string> ReadFile(const std::string& path)
{
    std::error_code ec;
    // The error_code overload of file_size returns uintmax_t(-1) on failure, which exceeds the
    // limit and so also yields nullopt.
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > MaxSourceSize)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)  // UTF-8 byte-order mark
        text.erase(0, 3);
    return text;
}

std::string Trim(const std::string& s)
{
    // Returns an empty string when s holds only blanks; '\n' is not among the stripped characters.
    const auto b = s.find_first_not_of(" \t\r\f\v");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\f\v");
    return s.substr(b, e - b + 1);
}

// Splits "name rest" at the end of the leading word.
std::pair<std::string, std::string> SplitWord(const std::string& s)
{
    // Example: '  ifdef FOO ' gives {"ifdef", "FOO"}. A text starting with a non-word character
    // gives an empty first part and the whole trimmed text as the rest.
    const std::string t = Trim(s);
    std::size_t i = 0;
    while (i < t.size() && (std::isalnum(static_cast<unsigned char>(t[i])) || t[i] == '_'))
        ++i;
    return {t.substr(0, i), Trim(t.substr(i))};
}

// A token source over a fixed list; the end repeats.
class ListSource : public TokenSource {
public:
    // Feeds an already expanded #if expression to ExpressionParser; AtEnd lets the caller check
    // that every token was consumed.
    explicit ListSource(std::vector<Token> tokens, Token end) : tokens_(std::move(tokens)), end_(std::move(end)) {}
    const Token& Peek() override { return i_ < tokens_.size() ? tokens_[i_] : end_; }
    Token Next() override { return i_ < tokens_.size() ? tokens_[i_++] : end_; }
    bool AtEnd() const { return i_ >= tokens_.size(); }

private:
    std::vector<Token> tokens_;
    Token end_;
    std::size_t i_ = 0;
};

}  // namespace

// RC_INVOKED is defined first, so a command-line define of the same name replaces it. Values are
// tokenized under the file name '<command line>'.
Preprocessor::Preprocessor(std::vector<std::string> includeDirs, const std::map<std::string, std::string>& defines)
    : includeDirs_(std::move(includeDirs))
{
    Token at;
    at.file = std::make_shared<const std::string>("<command line>");
    macros_["RC_INVOKED"].body = Tokenize("1", at);
    for (const auto& [name, value] : defines)
        macros_[name].body = Tokenize(value, at);
}

void Preprocessor::Open(const std::string& path)
{
    auto text = ReadFile(path);
    if (!text)
        throw CompileError({path, 0}, "cannot open the script");
    PushFile(std::move(*text), path, false, nullptr);
}

void Preprocessor::OpenText(std::string text, const std::string& name) { PushFile(std::move(text), name, false, nullptr); }

// Records the path for the dependency list. It also stores conds_.size(), so later checks can tell
// which conditionals this file opened.
void Preprocessor::PushFile(std::string text, const std::string& path, bool directivesOnly, const Location* from)
{
    if (stack_.size() >= MaxIncludeDepth)
        throw CompileError(*from, "#include nested too deeply (a file that includes itself?)");
    files_.push_back(path);
    auto name = std::make_shared<const std::string>(path);
    stack_.push_back({std::make_unique<Lexer>(std::move(text), name, 1, directivesOnly), path, conds_.size()});
}

std::string Preprocessor::CurrentDirectory() const { return lastDir_; }

// The pointer refers into macros_ and stays valid until #undef erases that entry.
const Macro* Preprocessor::FindMacro(const std::string& name) const
{
    const auto it = macros_.find(name);
    return it == macros_.end() ? nullptr : &it->second;
}

// Fetch runs once per token, and the result waits in peeked_ until Next takes it, so directives
// met while peeking are already applied.
const Token& Preprocessor::Peek()
{
    if (!peeked_)
        peeked_ = Fetch();
    return *peeked_;
}

Token Preprocessor::Next()
{
    if (peeked_) {
        Token t = std::move(*peeked_);
        peeked_.reset();
        return t;
    }
    return Fetch();
}

// Loops until it has a token to return. Queued expansion output comes first, then the top file;
// directives, skipped text and macro names are consumed here.
Token Preprocessor::Fetch()
{
    for (;;) {
        if (!pending_.empty()) {
            Token t = std::move(pending_.front());
            pending_.pop_front();
            return t;
        }
        // With every file closed, End carries the end position of the last file popped, so an
        // error about a missing END points there.
        if (stack_.empty()) {
            Token end;
            end.file = std::make_shared<const std::string>(endWhere_.file);
            end.line = endWhere_.line;
            return end;
        }
        Frame& frame = stack_.back();
        // With !Active() the lexer reads only directives, which is how #else and #endif are still
        // found inside a skipped branch.
        Token t = frame.lexer->Next(page_, !Active());  // text in a branch not taken is not tokenized
        if (t.kind == TokenKind::End) {
            // More conditionals open than when this file began means an unclosed #if; the error
            // points at the innermost one.
            if (conds_.size() > frame.condDepth)
                throw CompileError(conds_.back().where, "#if without #endif");
            endWhere_ = t.Where();
            stack_.pop_back();
            continue;
        }
        if (t.kind == TokenKind::Directive) {
            HandleDirective(t);
            continue;
        }
        if (!Active())
            continue;
        // Set for each active token from the current file, so CurrentDirectory follows the file of
        // the latest script token.
        lastDir_ = fs::path(frame.path).parent_path().string();
        if (t.kind == TokenKind::Identifier && macros_.count(t.text)) {
            std::vector<std::string> active;
            std::vector<Token> out;
            Expand(t, active, 0, out);
            // The expansion goes ahead of anything still queued, and pending tokens are returned
            // without being expanded again, since Expand already recursed.
            pending_.insert(pending_.begin(), out.begin(), out.end());
            continue;
        }
        return t;
    }
}

// Appends the replacement of `use` to out, recursing into identifiers of the body. `active` holds
// the macros being expanded so a name is not replaced inside itself. Example: '#define A B' with
// '#define B A' turns A back into A.
void Preprocessor::Expand(const Token& use, std::vector<std::string>& active, int depth, std::vector<Token>& out)
{
    if (depth > MaxExpansionDepth)
        throw CompileError(use.Where(), "macro expansion nested too deeply");
    if (out.size() > MaxExpansionTokens)  // macros that double at each level would otherwise grow without end
        throw CompileError(use.Where(), "macro expansion too large");
    const auto it = macros_.find(use.text);
    if (it == macros_.end() || std::find(active.begin(), active.end(), use.text) != active.end()) {
        out.push_back(use);  // not a macro, or a macro naming itself: left as it is, as C does
        return;
    }
    if (it->second.functionLike)
        throw CompileError(use.Where(), "function-like macro '" + use.text + "' is not supported");
    active.push_back(use.text);
    // Each body token is taken by value, so relocating it below leaves the stored macro unchanged.
    for (Token t : it->second.body) {
        t.file = use.file;  // errors point at the use, not at the header line
        t.line = use.line;
        if (t.kind == TokenKind::Identifier)
            Expand(t, active, depth + 1, out);
        else
            out.push_back(std::move(t));
    }
    active.pop_back();
}

// Line numbers start at the directive's line. A missing file name becomes an empty one, and a
// Directive token from the lexer is refused.
std::vector<Token> Preprocessor::Tokenize(const std::string& text, const Token& at)
{
    Lexer lexer(text, at.file ? at.file : std::make_shared<const std::string>(""), at.line);
    std::vector<Token> out;
    for (Token t = lexer.Next(page_); t.kind != TokenKind::End; t = lexer.Next(page_)) {
        if (t.kind == TokenKind::Directive)
            throw CompileError(t.Where(), "unexpected '#'");
        out.push_back(std::move(t));
    }
    return out;
}

// Conditional directives are processed even inside a skipped branch so nesting stays balanced; all
// other directives are ignored there.
void Preprocessor::HandleDirective(const Token& line)
{
    const auto [word, rest] = SplitWord(line.text);
    const Location where = line.Where();
    if (word == "if" || word == "ifdef" || word == "ifndef") {
        // Under an inactive parent the condition is not evaluated, take stays false, and
        // parentActive false keeps every later branch unread.
        const bool parent = Active();
        bool take = false;
        if (parent) {
            if (word == "if") {
                take = EvaluateCondition(rest, line);
            } else {
                const auto [name, tail] = SplitWord(rest);
                if (name.empty())
                    throw CompileError(where, "#" + word + " without a macro name");
                // Example: '#ifndef X' with X undefined gives (0 != 0) == false, which is true, so
                // the branch is taken.
                take = (macros_.count(name) != 0) == (word == "ifdef");
            }
        }
        // Both taking and anyTaken start at take, and parentActive stores the enclosing state for
        // the later branches.
        conds_.push_back({parent, take, take, false, where});
        return;
    }
    if (word == "elif" || word == "else" || word == "endif") {
        // Only conditionals opened in the current file count, so an #endif cannot close an #if
        // left open by an including file.
        if (conds_.size() <= (stack_.empty() ? 0 : stack_.back().condDepth))
            throw CompileError(where, "#" + word + " without #if");
        Conditional& c = conds_.back();
        if (word == "endif") {
            conds_.pop_back();
            return;
        }
        if (c.sawElse)
            throw CompileError(where, "#" + word + " after #else");
        if (word == "else") {
            c.sawElse = true;
            // Example: in '#if 0 / #elif 1 / #else' the #elif is taken, so #else reads nothing.
            // Under an inactive parent, taking may become true, but Active also requires
            // parentActive.
            c.taking = !c.anyTaken;
        } else {
            // The expression is evaluated only while no branch has been taken and the parent is
            // active; otherwise its text is not examined.
            c.taking = !c.anyTaken && c.parentActive && EvaluateCondition(rest, line);
        }
        c.anyTaken = c.anyTaken || c.taking;
        return;
    }
    if (!Active())
        return;
    if (word == "include")
        Include(rest, line);
    else if (word == "define")
        Define(rest, line);
    else if (word == "undef")
        macros_.erase(SplitWord(rest).first);
    else if (word == "error")
        throw CompileError(where, "#error " + rest);
    else if (word == "pragma") {
        const auto [what, args] = SplitWord(rest);
        if (what == "once") {
            // Include checks this canonical path before reading, so later #includes skip the file
            // while the current read continues.
            onceFiles_.insert(fs::weakly_canonical(stack_.back().path).string());
        } else if (what == "code_page") {
            const std::string inner = Trim(args);
            // Only these exact spellings are accepted after trimming, parentheses included; for
            // example, '( 65001 )' is refused.
            if (inner == "(65001)" || inner == "(DEFAULT)")
                page_ = SourceCodePage::Utf8;
            else if (inner == "(1252)")
                page_ = SourceCodePage::Windows1252;
            else
                throw CompileError(where, "unsupported code page " + inner + " (65001 and 1252 are known)");
        }
        // Other pragmas concern other compilers.
    } else if (word != "line" && word != "warning" && !word.empty()) {
        throw CompileError(where, "unknown directive #" + word);
    }
}

// Absolute names skip the search. Otherwise the first folder holding a regular file wins, in
// lexically normal form; an empty folder means the name is tried relative to the working
// directory.
std::optional<std::string> Preprocessor::Resolve(const std::string& name, bool quoted, const Location& where) const
{
    // The including file's folder comes first for both forms (the classic compiler is as lenient), then the
    // include folders; <file> only differs in that it may not be found beside a script passed as text.
    std::vector<std::string> dirs;
    // A quoted name always tries the including file's folder, even when that folder is empty; an
    // angle-bracket name tries it only when the file name has one.
    if (quoted || fs::path(where.file).has_parent_path())
        dirs.push_back(fs::path(where.file).parent_path().string());
    dirs.insert(dirs.end(), includeDirs_.begin(), includeDirs_.end());
    std::error_code ec;
    if (fs::path(name).is_absolute())
        return fs::is_regular_file(name, ec) ? std::optional<std::string>(name) : std::nullopt;
    for (const std::string& d : dirs) {
        const fs::path p = d.empty() ? fs::path(name) : fs::path(d) / name;
        if (fs::is_regular_file(p, ec))
            return p.lexically_normal().string();
    }
    return std::nullopt;
}

void Preprocessor::Include(const std::string& rest, const Token& line)
{
    const std::string target = Trim(rest);
    // Example: '<foo.h>' and '"a b.rc"' pass, while 'foo.h' and '"foo.h>' are refused.
    if (target.size() < 2 || !((target.front() == '"' && target.back() == '"') || (target.front() == '<' && target.back() == '>')))
        throw CompileError(line.Where(), "#include expects \"file\" or <file>");
    const std::string name = target.substr(1, target.size() - 2);
    const auto path = Resolve(name, target.front() == '"', line.Where());
    // A known system header is skipped only when no file of that name was found, so one on the
    // search path is still read.
    if (!path && IsSystemHeader(name))
        return;  // its constants are built into the compiler
    if (!path)
        throw CompileError(line.Where(), "cannot open include file '" + name + "'");
    if (onceFiles_.count(fs::weakly_canonical(*path).string()))
        return;
    auto text = ReadFile(*path);
    if (!text)
        throw CompileError(line.Where(), "cannot read include file '" + name + "'");
    const Location where = line.Where();
    // The location is copied into a local, so PushFile gets a pointer it can use for its nesting
    // error.
    PushFile(std::move(*text), *path, IsHeaderOnly(*path), &where);
}

// A macro is function-like only when '(' directly follows the name. For example, '#define A (1)'
// gives A the body '(' '1' ')'.
void Preprocessor::Define(const std::string& rest, const Token& line)
{
    const std::string t = Trim(rest);
    std::size_t i = 0;
    while (i < t.size() && (std::isalnum(static_cast<unsigned char>(t[i])) || t[i] == '_'))
        ++i;
    const std::string name = t.substr(0, i);
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        throw CompileError(line.Where(), "#define without a valid macro name");
    Macro m;
    if (i < t.size() && t[i] == '(') {
        m.functionLike = true;  // kept only so that a use is reported; headers of ids rarely have them
    } else {
        m.body = Tokenize(t.substr(i), line);
    }
    // A redefinition replaces the earlier macro without comparison.
    macros_[name] = std::move(m);
}

// Returns whether the expression is non-zero. `defined` is resolved before expansion, so the macro
// it names is not replaced.
bool Preprocessor::EvaluateCondition(const std::string& rest, const Token& line)
{
    std::vector<Token> raw = Tokenize(rest, line);
    // 1. Replace `defined X` and `defined(X)` before macros are expanded.
    std::vector<Token> withDefined;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (!raw[i].Is(TokenKind::Identifier, "defined")) {
            withDefined.push_back(raw[i]);
            continue;
        }
        // Example: 'defined(FOO) && BAR' becomes '1 && BAR' when FOO is defined; i then moves to
        // the ')'.
        const bool paren = i + 1 < raw.size() && raw[i + 1].IsPunct("(");
        const std::size_t nameAt = i + (paren ? 2 : 1);
        if (nameAt >= raw.size() || raw[nameAt].kind != TokenKind::Identifier ||
            (paren && (nameAt + 1 >= raw.size() || !raw[nameAt + 1].IsPunct(")"))))
            throw CompileError(line.Where(), "malformed 'defined' in #if");
        // The replacement keeps the position of the 'defined' token for later errors.
        Token n = raw[i];
        n.kind = TokenKind::Number;
        n.value = macros_.count(raw[nameAt].text) ? 1 : 0;
        n.text = n.value ? "1" : "0";
        withDefined.push_back(n);
        i = nameAt + (paren ? 1 : 0);
    }
    // 2. Expand macros.
    std::vector<Token> expanded;
    for (const Token& t : withDefined) {
        // A fresh list per top-level token; Expand pops what it pushes, so the list is empty again
        // after each call.
        std::vector<std::string> active;
        if (t.kind == TokenKind::Identifier)
            Expand(t, active, 0, expanded);
        else
            expanded.push_back(t);
    }
    if (expanded.empty())
        throw CompileError(line.Where(), "#if without an expression");
    // 3. Evaluate; identifiers left over are 0, as in C.
    Token end;
    // The end token carries the directive's position, so an error at the end of the expression
    // points at the #if line.
    end.file = line.file;
    end.line = line.line;
    ListSource source(std::move(expanded), end);
    // The lookup answers nullopt for every name, so the expression gets values only from macros
    // and literals.
    ExpressionParser parser(source, [](const Token&) { return std::nullopt; }, true);
    const Value v = parser.Parse();
    // An expression that parses but leaves tokens behind, such as '1 2', is refused here.
    if (!source.AtEnd())
        throw CompileError(line.Where(), "unexpected '" + source.Peek().text + "' in #if expression");
    return v.value != 0;
}

}  // namespace kxrc
