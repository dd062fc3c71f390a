#pragma once
// The script's preprocessor: #include (of scripts and of C headers, from which only directives are read),
// #define and #undef of object-like macros, #if/#ifdef/#ifndef/#elif/#else/#endif, #error, and
// #pragma code_page(65001 | 1252) and once. It hands the parser a stream of macro-expanded tokens.

#include "tools/rc/expression.h"
#include "tools/rc/lexer.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kxrc {

struct Macro {
    std::vector<Token> body;
    bool functionLike = false;  // recorded so that a use reports a clear error
};

class Preprocessor : public TokenSource {
public:
    Preprocessor(std::vector<std::string> includeDirs, const std::map<std::string, std::string>& defines);

    // Opens the main script; throws when it cannot be read.
    void Open(const std::string& path);
    // Opens text held in memory (tests and the fuzz target) under a display name.
    void OpenText(std::string text, const std::string& name);

    const Token& Peek() override;
    Token Next() override;

    // Every file read so far, for the build's dependency list.
    const std::vector<std::string>& Files() const { return files_; }
    void NoteFile(std::string path) { files_.push_back(std::move(path)); }
    // Directory of the file the last token came from (relative file names in statements start there).
    std::string CurrentDirectory() const;
    // The value of a macro that expands to a constant expression, for named ids.
    const Macro* FindMacro(const std::string& name) const;

private:
    struct Frame {
        std::unique_ptr<Lexer> lexer;
        std::string path;
        std::size_t condDepth;
    };
    struct Conditional {
        bool parentActive;
        bool taking;    // the current branch is being read
        bool anyTaken;  // some branch has been taken already
        bool sawElse;
        Location where;
    };

    Token Fetch();
    void PushFile(std::string text, const std::string& path, bool directivesOnly, const Location* from);
    bool Active() const { return conds_.empty() || (conds_.back().parentActive && conds_.back().taking); }
    void HandleDirective(const Token& line);
    void Include(const std::string& rest, const Token& line);
    void Define(const std::string& rest, const Token& line);
    bool EvaluateCondition(const std::string& rest, const Token& line);
    void Expand(const Token& use, std::vector<std::string>& active, int depth, std::vector<Token>& out);
    std::vector<Token> Tokenize(const std::string& text, const Token& at);
    std::optional<std::string> Resolve(const std::string& name, bool quoted, const Location& where) const;

    std::vector<std::string> includeDirs_;
    std::vector<Frame> stack_;
    std::vector<Conditional> conds_;
    std::map<std::string, Macro> macros_;
    std::set<std::string> onceFiles_;
    std::deque<Token> pending_;
    std::optional<Token> peeked_;
    std::vector<std::string> files_;
    std::string lastDir_;
    SourceCodePage page_ = SourceCodePage::Utf8;
    Location endWhere_;
};

}  // namespace kxrc
