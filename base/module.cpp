#include "base/module.h"

#include "base/static_strings.h"
#include "base/trace.h"

TModule::TModule(TString<char> name, HINSTANCE handle) : name_(std::move(name)), handle_(handle) {}

int TModule::Error(const AException& exception, unsigned captionId, unsigned questionId)
{
    Trace(1, "%s: %s%s%s", captionId ? GetStaticString(int(captionId)) : name_.c_str(), exception.what(),
          questionId ? " " : "", questionId ? GetStaticString(int(questionId)) : "");
    return 0;
}
