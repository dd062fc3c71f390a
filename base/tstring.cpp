#include "base/tstring.h"

template class TString<char>;
template class TString<unsigned short>;
