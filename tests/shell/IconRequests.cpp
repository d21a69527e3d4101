#include "tests/shell/IconRequests.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace icon_scan {

// The calls that load an icon by the id of their first argument.
const char* const kIconCalls[] = {"LoadIconResource", "SetIconResource", "LoadSmallIcon"};
// Top folders that are not the program's.
const char* const kNotProgram[] = {"tests", "bench", "data", "third_party", "build", "docs",
                                   "scripts", "cmake"};
constexpr int kMaxFollow = 5;

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// The text without comments, and with the insides of string and character
// literals emptied, so neither holds a call or a bracket.
std::string Cleaned(const std::string& in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in.compare(i, 2, "//") == 0) {
      while (i < in.size() && in[i] != '\n') ++i;
      out += '\n';
    } else if (in.compare(i, 2, "/*") == 0) {
      const std::size_t end = in.find("*/", i + 2);
      i = end == std::string::npos ? in.size() : end + 1;
      out += ' ';
    } else if (in[i] == '"' || in[i] == '\'') {
      const char quote = in[i];
      out += quote;
      for (++i; i < in.size() && in[i] != quote; ++i)
        if (in[i] == '\\') ++i;
      out += quote;
    } else {
      out += in[i];
    }
  }
  return out;
}

// The index just past the bracket that closes the one at `open`, or npos.
std::size_t Closing(const std::string& t, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < t.size(); ++i) {
    if (t[i] == '(' || t[i] == '[' || t[i] == '{') ++depth;
    if (t[i] == ')' || t[i] == ']' || t[i] == '}')
      if (--depth == 0) return i + 1;
  }
  return std::string::npos;
}

// The parts of a list split at its commas outside brackets.
std::vector<std::string> SplitTop(const std::string& s) {
  std::vector<std::string> parts;
  int depth = 0;
  std::string part;
  for (char c : s) {
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(Trim(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!Trim(part).empty() || !parts.empty()) parts.push_back(Trim(part));
  return parts;
}

bool IsIdentifier(const std::string& s) {
  return !s.empty() && !std::isdigit(static_cast<unsigned char>(s[0])) &&
         std::all_of(s.begin(), s.end(), IsWordChar);
}

bool IsInteger(const std::string& s, long& value) {
  if (s.empty()) return false;
  char* end = nullptr;
  value = std::strtol(s.c_str(), &end, 0);
  return *end == '\0' && (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-');
}

// "int id", "const wxSize& size", "int icon = 0": a parameter declared,
// not an argument passed.
bool IsDeclaration(const std::string& arg) {
  std::string head = arg.substr(0, arg.find('='));
  std::istringstream words(head);
  std::string word;
  int count = 0;
  while (words >> word) {
    if (!std::all_of(word.begin(), word.end(), [](char c) { return IsWordChar(c) || c == ':' || c == '&' || c == '*' || c == '<' || c == '>'; }))
      return false;
    ++count;
  }
  return count >= 2;
}

struct SCall {
  std::size_t at;  // the call's name
  std::vector<std::string> args;
};

// Every call of `name` in the text with its arguments.
std::vector<SCall> CallsOf(const std::string& t, const std::string& name) {
  std::vector<SCall> calls;
  for (std::size_t at = t.find(name); at != std::string::npos; at = t.find(name, at + 1)) {
    if (at > 0 && IsWordChar(t[at - 1])) continue;
    std::size_t open = at + name.size();
    if (open < t.size() && IsWordChar(t[open])) continue;
    while (open < t.size() && std::isspace(static_cast<unsigned char>(t[open]))) ++open;
    if (open >= t.size() || t[open] != '(') continue;
    const std::size_t close = Closing(t, open);
    if (close == std::string::npos) continue;
    calls.push_back({at, SplitTop(t.substr(open + 1, close - open - 2))});
  }
  return calls;
}

class CGatherer {
 public:
  explicit CGatherer(const std::vector<SIconSource>& sources) {
    for (const SIconSource& s : sources) files_.push_back({s.path, Cleaned(s.text)});
    for (std::size_t f = 0; f < files_.size(); ++f) ReadConstants(f);
  }

  SIconRequests Run() {
    for (std::size_t f = 0; f < files_.size(); ++f)
      for (const char* name : kIconCalls)
        for (const SCall& call : CallsOf(files_[f].text, name)) {
          if (call.args.empty() || IsDeclaration(call.args[0])) continue;
          Request(f, call.at, call.args[0], 0);
        }
    std::sort(result_.unresolved.begin(), result_.unresolved.end());
    result_.unresolved.erase(std::unique(result_.unresolved.begin(), result_.unresolved.end()),
                             result_.unresolved.end());
    return result_;
  }

 private:
  struct SFile {
    std::string path;
    std::string text;
    std::map<std::string, std::vector<std::string>> constants{};  // a name's value or list
  };
  enum class Kind { Ids, NotAnId, Unknown };

  // "kName = 12" and "name[...] = {a, b}" of a file.
  void ReadConstants(std::size_t f) {
    const std::string& t = files_[f].text;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (!IsWordChar(t[i]) || (i > 0 && IsWordChar(t[i - 1]))) continue;
      std::size_t e = i;
      while (e < t.size() && IsWordChar(t[e])) ++e;
      const std::string name = t.substr(i, e - i);
      std::size_t j = e;
      while (j < t.size() && std::isspace(static_cast<unsigned char>(t[j]))) ++j;
      bool list = false;
      if (j < t.size() && t[j] == '[') {
        const std::size_t close = Closing(t, j);
        if (close == std::string::npos) continue;
        j = close;
        while (j < t.size() && std::isspace(static_cast<unsigned char>(t[j]))) ++j;
        list = true;
      }
      if (j + 1 >= t.size() || t[j] != '=' || t[j + 1] == '=') {
        i = e - 1;
        continue;
      }
      ++j;
      while (j < t.size() && std::isspace(static_cast<unsigned char>(t[j]))) ++j;
      if (list && t[j] == '{') {
        const std::size_t close = Closing(t, j);
        const std::string inside = close == std::string::npos ? "" : t.substr(j + 1, close - j - 2);
        if (inside.find('{') == std::string::npos) files_[f].constants[name] = SplitTop(inside);
      } else if (!list && (name[0] == 'k' || name.compare(0, 2, "ID") == 0)) {
        std::size_t v = j;
        while (v < t.size() && IsWordChar(t[v])) ++v;
        long value = 0;
        if (IsInteger(t.substr(j, v - j), value)) files_[f].constants[name] = {t.substr(j, v - j)};
      }
      i = e - 1;
    }
  }

  // A constant's values: the file's own, its header's or source's, else the
  // one value the program gives the name.
  const std::vector<std::string>* Constant(std::size_t f, const std::string& name) {
    auto own = files_[f].constants.find(name);
    if (own != files_[f].constants.end()) return &own->second;
    const std::string& path = files_[f].path;
    const std::string stem = path.substr(0, path.rfind('.'));
    const std::vector<std::string>* found = nullptr;
    for (const SFile& other : files_) {
      auto it = other.constants.find(name);
      if (it == other.constants.end()) continue;
      if (other.path.compare(0, stem.size() + 1, stem + ".") == 0) return &it->second;
      if (found && *found != it->second) return nullptr;  // named twice: unknown
      found = &it->second;
    }
    return found;
  }

  void Request(std::size_t f, std::size_t at, const std::string& arg, int depth) {
    std::set<int> ids;
    if (Resolve(f, at, arg, depth, ids) != Kind::Ids) {
      result_.unresolved.push_back(files_[f].path + ": " + arg);
      return;
    }
    result_.ids.insert(ids.begin(), ids.end());
  }

  Kind Resolve(std::size_t f, std::size_t at, std::string e, int depth, std::set<int>& ids) {
    e = Trim(e);
    if (e.empty()) return Kind::NotAnId;
    if (e.compare(0, 12, "static_cast<") == 0 && e.back() == ')')
      return Resolve(f, at, e.substr(e.find('(') + 1, e.size() - e.find('(') - 2), depth, ids);
    // a ? b : c: both b and c.
    int level = 0;
    for (std::size_t i = 0; i < e.size(); ++i) {
      level += (e[i] == '(') - (e[i] == ')');
      if (e[i] == '?' && level == 0) {
        const std::size_t colon = e.find(':', i);
        if (colon == std::string::npos) return Kind::Unknown;
        const Kind a = Resolve(f, at, e.substr(i + 1, colon - i - 1), depth, ids);
        const Kind b = Resolve(f, at, e.substr(colon + 1), depth, ids);
        return a == Kind::Unknown || b == Kind::Unknown ? Kind::Unknown : Kind::Ids;
      }
    }
    long value = 0;
    if (IsInteger(e, value)) {
      if (value > 0) ids.insert(static_cast<int>(value));  // 0 and -1: no icon
      return Kind::Ids;
    }
    if (e[0] == '"' || e[0] == '&' || e == "true" || e == "false" || e.compare(0, 4, "new ") == 0)
      return Kind::NotAnId;
    // name[i]: every value of the list.
    const std::size_t bracket = e.find('[');
    if (bracket != std::string::npos && e.back() == ']' && IsIdentifier(Trim(e.substr(0, bracket)))) {
      const std::vector<std::string>* list = Constant(f, Trim(e.substr(0, bracket)));
      if (!list || depth > kMaxFollow) return Kind::Unknown;
      for (const std::string& item : *list)
        if (Resolve(f, at, item, depth + 1, ids) == Kind::Unknown) return Kind::Unknown;
      return Kind::Ids;
    }
    if (depth > kMaxFollow) return Kind::Unknown;
    if (IsIdentifier(e)) {
      if (const std::vector<std::string>* c = Constant(f, e)) {
        if (c->size() != 1) return Kind::Unknown;
        return Resolve(f, at, c->front(), depth + 1, ids);
      }
      return Declared(f, at, e, depth, ids);
    }
    // row.member: the member's column of the table the rows come from.
    const std::size_t dot = e.find('.');
    if (dot != std::string::npos && IsIdentifier(e.substr(0, dot)) && IsIdentifier(e.substr(dot + 1)))
      return TableColumn(f, at, e.substr(dot + 1), depth, ids);
    // F(...): what F returns.
    const std::size_t paren = e.find('(');
    if (paren != std::string::npos && e.back() == ')' && IsIdentifier(Trim(e.substr(0, paren))))
      return Returned(Trim(e.substr(0, paren)), depth, ids);
    return Kind::Unknown;
  }

  // A name declared before `at`: a loop over a list, a local with its value,
  // or a parameter, whose arguments are followed at the calls.
  Kind Declared(std::size_t f, std::size_t at, const std::string& name, int depth, std::set<int>& ids) {
    const std::string& t = files_[f].text;
    for (std::size_t p = t.rfind(name, at); p != std::string::npos && p > 0; p = t.rfind(name, p - 1)) {
      if (IsWordChar(t[p - 1]) || (p + name.size() < t.size() && IsWordChar(t[p + name.size()])))
        continue;
      std::size_t b = p;
      while (b > 0 && (t[b - 1] == ' ' || t[b - 1] == '&' || t[b - 1] == '*')) --b;
      if (b == p || b == 0 || !IsWordChar(t[b - 1])) continue;  // no type before it
      std::size_t a = p + name.size();
      while (a < t.size() && std::isspace(static_cast<unsigned char>(t[a]))) ++a;
      if (a >= t.size()) continue;
      if (t[a] == ':' && t.compare(a, 2, "::") != 0) {  // for (int name : {...})
        std::size_t open = a + 1;
        while (open < t.size() && std::isspace(static_cast<unsigned char>(t[open]))) ++open;
        if (t[open] != '{') return Kind::Unknown;
        const std::size_t close = Closing(t, open);
        for (const std::string& item : SplitTop(t.substr(open + 1, close - open - 2)))
          if (Resolve(f, open, item, depth + 1, ids) == Kind::Unknown) return Kind::Unknown;
        return Kind::Ids;
      }
      if (t[a] != ',' && t[a] != ')' && t[a] != '=' && t[a] != ';') continue;
      // Inside a parameter list, or a statement of its own?
      int level = 0;
      std::size_t open = std::string::npos;
      std::size_t commas = 0;
      for (std::size_t i = b; i-- > 0;) {
        const char c = t[i];
        if (c == ')' || c == ']' || c == '}') ++level;
        if (c == '(' || c == '[' || c == '{') {
          if (level == 0) {
            if (c == '(') open = i;
            break;
          }
          --level;
        }
        if (level == 0 && c == ';') break;
        if (level == 0 && c == ',') ++commas;
      }
      if (open == std::string::npos) {  // a local: its value
        if (t[a] != '=') return Kind::Unknown;
        const std::size_t end = t.find(';', a);
        return Resolve(f, a, t.substr(a + 1, end - a - 1), depth + 1, ids);
      }
      const std::size_t close = Closing(t, open);
      const std::size_t params = SplitTop(t.substr(open + 1, close - open - 2)).size();
      return Forwarded(f, open, commas, params, depth, ids);
    }
    return Kind::Unknown;
  }

  // The arguments at `index` of the calls of the function or lambda whose
  // parameter list opens at `open`.
  Kind Forwarded(std::size_t f, std::size_t open, std::size_t index, std::size_t params, int depth,
                 std::set<int>& ids) {
    const std::string& t = files_[f].text;
    std::size_t n = open;
    while (n > 0 && std::isspace(static_cast<unsigned char>(t[n - 1]))) --n;
    bool lambda = false;
    if (n > 0 && t[n - 1] == ']') {  // auto name = [...](...)
      int level = 0;
      for (n = n - 1; n > 0; --n) {
        level += (t[n] == ']') - (t[n] == '[');
        if (level == 0) break;
      }
      while (n > 0 && std::isspace(static_cast<unsigned char>(t[n - 1]))) --n;
      if (n == 0 || t[n - 1] != '=') return Kind::Unknown;
      --n;
      while (n > 0 && std::isspace(static_cast<unsigned char>(t[n - 1]))) --n;
      lambda = true;
    }
    std::size_t s = n;
    while (s > 0 && IsWordChar(t[s - 1])) --s;
    const std::string name = t.substr(s, n - s);
    if (!IsIdentifier(name)) return Kind::Unknown;
    // A lambda, or a free function no header declares, is called in its
    // own file alone; a free function is never called on an object.
    const bool member = !lambda && s >= 2 && t.compare(s - 2, 2, "::") == 0;
    bool ownFile = lambda;
    if (!lambda && !member) {
      ownFile = true;
      for (const SFile& other : files_)
        if (other.path.size() > 2 && other.path.compare(other.path.size() - 2, 2, ".h") == 0 &&
            !CallsOf(other.text, name).empty())
          ownFile = false;
    }
    bool any = false;
    for (std::size_t g = 0; g < files_.size(); ++g) {
      if (ownFile && g != f) continue;
      for (const SCall& call : CallsOf(files_[g].text, name)) {
        if (call.args.size() <= index || call.args.size() > params) continue;
        if (!member && call.at > 0 &&
            (files_[g].text[call.at - 1] == '.' || files_[g].text[call.at - 1] == '>'))
          continue;
        if (IsDeclaration(call.args[index])) continue;
        std::set<int> found;
        const Kind kind = Resolve(g, call.at, call.args[index], depth + 1, found);
        if (kind == Kind::Unknown) result_.unresolved.push_back(files_[g].path + ": " + call.args[index]);
        if (kind == Kind::Ids) ids.insert(found.begin(), found.end());
        any = true;
      }
    }
    return any ? Kind::Ids : Kind::Unknown;
  }

  // The column `member` of a table of rows declared as
  // "struct { ...; int member; ... } rows[] = {{...}, ...};" in the file.
  Kind TableColumn(std::size_t f, std::size_t at, const std::string& member, int depth, std::set<int>& ids) {
    const std::string& t = files_[f].text;
    for (std::size_t s = t.rfind("struct", at); s != std::string::npos; s = s ? t.rfind("struct", s - 1) : std::string::npos) {
      const std::size_t open = t.find('{', s);
      if (open == std::string::npos || open > at) continue;
      const std::size_t close = Closing(t, open);
      std::vector<std::string> members;
      std::istringstream fields(t.substr(open + 1, close - open - 2));
      std::string field;
      while (std::getline(fields, field, ';'))
        if (!Trim(field).empty()) members.push_back(Trim(field));
      std::size_t column = members.size();
      for (std::size_t m = 0; m < members.size(); ++m) {
        const std::string& d = members[m];
        if (d.size() > member.size() && d.compare(d.size() - member.size(), member.size(), member) == 0 &&
            !IsWordChar(d[d.size() - member.size() - 1]))
          column = m;
      }
      if (column == members.size()) continue;
      const std::size_t rows = t.find('{', close);
      if (rows == std::string::npos || rows > at) return Kind::Unknown;
      const std::size_t end = Closing(t, rows);
      for (const std::string& row : SplitTop(t.substr(rows + 1, end - rows - 2))) {
        if (row.empty() || row[0] != '{') continue;
        const std::vector<std::string> cells = SplitTop(row.substr(1, row.size() - 2));
        if (cells.size() <= column || Resolve(f, rows, cells[column], depth + 1, ids) == Kind::Unknown)
          return Kind::Unknown;
      }
      return Kind::Ids;
    }
    return Kind::Unknown;
  }

  // Every "return x;" of the function's definition.
  Kind Returned(const std::string& function, int depth, std::set<int>& ids) {
    for (std::size_t f = 0; f < files_.size(); ++f) {
      const std::string& t = files_[f].text;
      for (const SCall& def : CallsOf(t, function)) {
        if (def.args.empty() || !IsDeclaration(def.args[0])) continue;
        const std::size_t body = t.find_first_of("{;", def.at);
        if (body == std::string::npos || t[body] != '{') continue;
        const std::size_t end = Closing(t, body);
        bool any = false;
        for (std::size_t r = t.find("return", body); r != std::string::npos && r < end; r = t.find("return", r + 1)) {
          const std::size_t semi = t.find(';', r);
          if (Resolve(f, r, t.substr(r + 6, semi - r - 6), depth + 1, ids) == Kind::Unknown) return Kind::Unknown;
          any = true;
        }
        return any ? Kind::Ids : Kind::Unknown;
      }
    }
    return Kind::Unknown;
  }

  std::vector<SFile> files_;
  SIconRequests result_;
};

void ReadTree(const std::string& root, const std::string& folder, std::vector<SIconSource>& out) {
  DIR* dir = ::opendir((root + "/" + folder).c_str());
  if (!dir) return;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) names.push_back(entry->d_name);
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (name[0] == '.') continue;
    const std::string relative = folder.empty() ? name : folder + "/" + name;
    struct stat st {};
    if (::stat((root + "/" + relative).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (folder.empty() && std::find(std::begin(kNotProgram), std::end(kNotProgram), name) != std::end(kNotProgram))
        continue;
      ReadTree(root, relative, out);
    } else if (!folder.empty() && (name.size() > 2 && (name.compare(name.size() - 2, 2, ".h") == 0 ||
                                                        (name.size() > 4 && name.compare(name.size() - 4, 4, ".cpp") == 0)))) {
      std::ifstream in(root + "/" + relative, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      out.push_back({relative, text.str()});
    }
  }
}

}  // namespace icon_scan

std::vector<SIconSource> ReadProgramSources(const std::string& root) {
  std::vector<SIconSource> sources;
  icon_scan::ReadTree(root, "", sources);
  return sources;
}

SIconRequests GatherIconRequests(const std::vector<SIconSource>& sources) {
  return icon_scan::CGatherer(sources).Run();
}
