#include "report/layout_writer.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "report/field_edit.h"

namespace torven {

// A parsed layout is a flat list of items in source order. A group item is followed by its own
// items; `end` is the index just past them, so the items of a group are walked by skipping each
// nested group as a whole.
struct Layout::Parsed {
  enum class Op : std::uint8_t {
    Integer,   // Iw, Iw.m
    Fixed,     // Fw.d
    Exponent,  // Ew.d, Dw.d
    Text,      // Aw, A
    Logical,   // Lw
    Skip,      // nX
    Literal,   // '...' or "..."
    Slash,     // /
    Colon,     // : ends the write when no value is left
    Scale,     // kP
    Group,     // n(...)
  };
  struct Item {
    Op op = Op::Literal;
    char letter = 'E';  // exponent letter of an Exponent item
    int repeat = 1;
    int w = 0;              // width; Text without width: -1; Skip: count; Scale: k
    int d = -1;             // decimals, or the minimum digits of Iw.m (-1: none)
    std::size_t begin = 0;  // Literal: offset in `literals`; Group: unused
    std::size_t end = 0;    // Literal: length; Group: index just past its items
    // Blanks and a scale factor folded into a literal or a field from the items before it: the
    // blanks come before its first repetition (before every one with `lead_each`), the scale
    // factor is set when it is reached.
    int lead = 0;
    bool lead_each = false;
    bool sets_scale = false;
    int scale = 0;
  };

  std::vector<Item> items;
  std::string literals;
  std::size_t reversion = 0;  // where a new line starts when more values come than items
  bool dollar = false;        // a final $: the line stays open
  bool has_data = false;
  bool reversion_has_data = false;

  static bool is_data(Op op) {
    return op == Op::Integer || op == Op::Fixed || op == Op::Exponent || op == Op::Text ||
           op == Op::Logical;
  }
};

namespace {

using Parsed = Layout::Parsed;
using Op = Parsed::Op;

[[noreturn]] void malformed(std::string_view text, std::size_t pos, const char* what) {
  throw std::logic_error("malformed layout at column " + std::to_string(pos + 1) + " (" + what +
                         "): " + std::string(text));
}

// Largest repeat count and skip count.
constexpr int kMaxCount = 100000;

class Parser {
 public:
  Parser(std::string_view text, Parsed& parsed) : s_(text), p_(parsed) {}

  void parse() {
    skip_blanks();
    if (!eat('(')) fail("a layout starts with (");
    parse_list(true);
    skip_blanks();
    if (i_ != s_.size()) fail("text after the closing )");
    fold();
    for (const auto& item : p_.items) p_.has_data = p_.has_data || Parsed::is_data(item.op);
    for (std::size_t k = p_.reversion; k < p_.items.size(); ++k) {
      p_.reversion_has_data = p_.reversion_has_data || Parsed::is_data(p_.items[k].op);
    }
  }

 private:
  [[noreturn]] void fail(const char* what) const { malformed(s_, i_, what); }

  // Folds each run of blanks and scale factors into the literal or field that follows it in the
  // same list, and a group of one such item into the item, so that a write walks fewer items and
  // writes the same text.
  void fold() {
    std::vector<Parsed::Item> folded;
    std::size_t reversion = 0;
    fold_list(0, p_.items.size(), folded, reversion);
    p_.items = std::move(folded);
    p_.reversion = reversion;
  }
  void fold_list(std::size_t first, std::size_t last, std::vector<Parsed::Item>& out,
                 std::size_t& reversion) const {
    const auto& in = p_.items;
    int lead = 0;
    bool sets_scale = false;
    int scale = 0;
    // Blanks and a scale factor that no literal or field follows stay items of their own.
    const auto keep_carried = [&] {
      if (lead > 0) {
        Parsed::Item skip;
        skip.op = Op::Skip;
        skip.w = lead;
        out.push_back(skip);
      }
      if (sets_scale) {
        Parsed::Item set;
        set.op = Op::Scale;
        set.w = scale;
        out.push_back(set);
      }
      lead = 0;
      sets_scale = false;
    };
    for (std::size_t k = first; k < last;) {
      const Parsed::Item& item = in[k];
      if (item.op == Op::Skip) {
        lead += item.w;
        ++k;
        continue;
      }
      if (item.op == Op::Scale) {
        sets_scale = true;
        scale = item.w;
        ++k;
        continue;
      }
      if (item.op == Op::Literal || Parsed::is_data(item.op)) {
        Parsed::Item with = item;
        with.lead = lead;
        with.sets_scale = sets_scale;
        with.scale = scale;
        out.push_back(with);
        lead = 0;
        sets_scale = false;
        ++k;
        continue;
      }
      keep_carried();
      if (item.op != Op::Group) {
        out.push_back(item);
        ++k;
        continue;
      }
      const std::size_t at = out.size();
      if (k == p_.reversion) reversion = at;
      out.push_back(item);
      fold_list(k + 1, item.end, out, reversion);
      out[at].end = out.size();
      if (out.size() != at + 2) {
        k = item.end;
        continue;
      }
      const Parsed::Item only = out[at + 1];
      if (only.repeat == 1 && !only.lead_each &&
          (only.op == Op::Literal || Parsed::is_data(only.op))) {
        Parsed::Item repeated = only;
        repeated.repeat = out[at].repeat;
        repeated.lead_each = true;
        out.resize(at);
        out.push_back(repeated);
      }
      k = item.end;
    }
    keep_carried();
  }

  void skip_blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  char peek() {
    skip_blanks();
    return i_ < s_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s_[i_])))
                          : '\0';
  }
  bool eat(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }
  static bool is_digit(char c) { return c >= '0' && c <= '9'; }

  // An unsigned number up to `limit`, or -1 when none stands here.
  int number(int limit = field::kMaxField) {
    if (!is_digit(peek())) return -1;
    int n = 0;
    while (i_ < s_.size() && is_digit(s_[i_])) {
      n = n * 10 + (s_[i_] - '0');
      if (n > limit) fail("number too large");
      ++i_;
      skip_blanks();
    }
    return n;
  }
  int required_number(const char* what) {
    const int n = number();
    if (n < 0) fail(what);
    return n;
  }

  Parsed::Item& add(Op op, int repeat) {
    Parsed::Item item;
    item.op = op;
    item.repeat = repeat;
    p_.items.push_back(item);
    return p_.items.back();
  }

  // Items up to the closing parenthesis of the list, which is consumed. Commas separate items;
  // like the usual compilers, a missing comma is accepted where the next item is unambiguous.
  void parse_list(bool top) {
    bool after_comma = false;
    bool empty = true;
    for (;;) {
      const char c = peek();
      if (c == '\0') fail("missing )");
      if (c == ')') {
        if (after_comma) fail("comma before )");
        ++i_;
        return;
      }
      if (c == ',') {
        if (empty || after_comma) fail("empty item");
        ++i_;
        after_comma = true;
        continue;
      }
      if (p_.dollar) fail("$ must be the last item");
      parse_item(top);
      after_comma = false;
      empty = false;
    }
  }

  void parse_item(bool top) {
    const char c = peek();
    if (c == '$') {
      if (!top) fail("$ inside a group");
      ++i_;
      p_.dollar = true;
      return;
    }
    if (c == '\'' || c == '"') {
      literal(1);
      return;
    }
    if (c == ':') {
      ++i_;
      add(Op::Colon, 1);
      return;
    }
    int sign = 1;
    if (c == '-' || c == '+') {
      sign = c == '-' ? -1 : 1;
      ++i_;
      if (!is_digit(peek())) fail("a sign stands only before a scale factor");
    }
    const int n = number(kMaxCount);
    const char next = peek();
    if (n >= 0 && next == 'P') {
      if (n > field::kMaxField) fail("scale factor too large");
      ++i_;
      add(Op::Scale, 1).w = sign * n;
      return;  // a P may be followed by its field without a comma
    }
    if (sign < 0 || c == '+') fail("a sign stands only before a scale factor");
    if (n == 0) fail("a repeat count or skip count of 0");
    const int repeat = n < 0 ? 1 : n;
    switch (next) {
      case '(': {
        ++i_;
        const std::size_t at = p_.items.size();
        if (top) p_.reversion = at;
        add(Op::Group, repeat);
        parse_list(false);
        p_.items[at].end = p_.items.size();
        return;
      }
      case '/':
        ++i_;
        add(Op::Slash, repeat);
        return;
      case 'X':
        ++i_;
        add(Op::Skip, 1).w = repeat;
        return;
      case '\'':
      case '"':
        literal(repeat);
        return;
      case 'H':
        if (n < 0) fail("H needs a count");
        if (n > field::kMaxField) fail("Hollerith text too long");
        ++i_;
        hollerith(n);
        return;
      default:
        descriptor(repeat);
        return;
    }
  }

  void literal(int repeat) {
    const char quote = s_[i_++];
    const std::size_t begin = p_.literals.size();
    for (;;) {
      if (i_ >= s_.size()) fail("unterminated quoted text");
      const char ch = s_[i_++];
      if (ch == quote) {
        if (i_ < s_.size() && s_[i_] == quote) {
          p_.literals.push_back(quote);  // a doubled quote stands for one
          ++i_;
          continue;
        }
        break;
      }
      p_.literals.push_back(ch);
    }
    auto& item = add(Op::Literal, repeat);
    item.begin = begin;
    item.end = p_.literals.size() - begin;
  }

  void hollerith(int count) {
    const auto n = static_cast<std::size_t>(count);
    if (s_.size() - i_ < n) fail("Hollerith text runs past the end");
    auto& item = add(Op::Literal, 1);
    item.begin = p_.literals.size();
    item.end = n;
    p_.literals.append(s_.substr(i_, n));
    i_ += n;
  }

  void descriptor(int repeat) {
    const char letter = peek();
    ++i_;
    switch (letter) {
      case 'I': {
        auto& item = add(Op::Integer, repeat);
        item.w = width();
        if (eat('.')) {
          item.d = required_number("Iw.m needs m");
          if (item.d > item.w) fail("Iw.m with m above w");
        }
        return;
      }
      case 'F':
      case 'E':
      case 'D': {
        auto& item = add(letter == 'F' ? Op::Fixed : Op::Exponent, repeat);
        item.letter = letter;
        item.w = width();
        if (!eat('.')) fail("a real field needs .d");
        item.d = required_number("a real field needs d");
        return;
      }
      case 'A': {
        auto& item = add(Op::Text, repeat);
        item.w = number();
        if (item.w == 0) fail("A0");
        return;
      }
      case 'L':
        add(Op::Logical, repeat).w = width();
        return;
      default:
        --i_;
        fail("unknown item");
    }
  }

  int width() {
    const int w = required_number("a field needs its width");
    if (w == 0) fail("a field width of 0");
    return w;
  }

  std::string_view s_;
  Parsed& p_;
  std::size_t i_ = 0;
};

// The state of one write: where the values stand, the scale factor in force and the blanks an
// X has asked for that wait for something to follow them on the line.
struct Writer {
  TextOut& out;
  const Parsed& p;
  std::span<const Value> values;
  std::size_t next = 0;
  int scale = 0;
  std::size_t pending = 0;

  // What a literal or field folded in from the items before it: the scale factor, and the blanks
  // before its first repetition.
  void reach(const Parsed::Item& item) {
    if (item.sets_scale) scale = item.scale;
    if (!item.lead_each) pending += static_cast<std::size_t>(item.lead);
  }

  void flush_pending() {
    if (pending == 0) return;
    out.put(' ', pending);
    pending = 0;
  }

  [[noreturn]] static void mismatch(const char* what) {
    throw std::logic_error(std::string("layout value of the wrong kind: ") + what);
  }

  double real_of(const Value& v) const {
    if (v.kind() == Value::Kind::Real) return v.real();
    if (v.kind() == Value::Kind::Integer) return static_cast<double>(v.integer());
    mismatch("a real field needs a number");
  }

  void edit(const Parsed::Item& item, const Value& v) {
    switch (item.op) {
      case Op::Integer:
        if (v.kind() != Value::Kind::Integer) mismatch("an I field needs an integer");
        field::put_integer(out, item.w, item.d, v.integer());
        return;
      case Op::Fixed:
        field::put_fixed(out, item.w, item.d, scale, real_of(v));
        return;
      case Op::Exponent:
        field::put_exponent(out, item.w, item.d, scale, item.letter, real_of(v));
        return;
      case Op::Text:
        if (v.kind() != Value::Kind::Text) mismatch("an A field needs a text");
        field::put_text(out, item.w, v.text());
        return;
      case Op::Logical:
        if (v.kind() != Value::Kind::Logical) mismatch("an L field needs a logical");
        field::put_logical(out, item.w, v.logical());
        return;
      default:
        return;
    }
  }

  // Runs items [first, last); false when the write ends at a field without a value.
  bool run(std::size_t first, std::size_t last) {
    for (std::size_t k = first; k < last;) {
      const auto& item = p.items[k];
      switch (item.op) {
        case Op::Group:
          for (int r = 0; r < item.repeat; ++r) {
            if (!run(k + 1, item.end)) return false;
          }
          k = item.end;
          continue;
        case Op::Literal:
          reach(item);
          for (int r = 0; r < item.repeat; ++r) {
            if (item.lead_each) pending += static_cast<std::size_t>(item.lead);
            flush_pending();
            out.put(std::string_view(p.literals).substr(item.begin, item.end));
          }
          break;
        case Op::Skip:
          pending += static_cast<std::size_t>(item.w);
          break;
        case Op::Slash:
          for (int r = 0; r < item.repeat; ++r) out.end_line();
          pending = 0;
          break;
        case Op::Colon:
          if (next >= values.size()) return false;
          break;
        case Op::Scale:
          scale = item.w;
          break;
        case Op::Exponent: {
          // The result tables are mostly repeated E fields: their loop goes straight to the edit,
          // over the values there are.
          reach(item);
          const auto repeat = static_cast<std::size_t>(item.repeat);
          const std::size_t have = std::min(repeat, values.size() - next);
          const auto lead = static_cast<std::size_t>(item.lead_each ? item.lead : 0);
          for (std::size_t r = 0; r < have; ++r) {
            pending += lead;
            flush_pending();
            field::put_exponent(out, item.w, item.d, scale, item.letter, real_of(values[next++]));
          }
          if (have < repeat) return false;
          break;
        }
        default:
          reach(item);
          for (int r = 0; r < item.repeat; ++r) {
            if (item.lead_each) pending += static_cast<std::size_t>(item.lead);
            if (next >= values.size()) return false;
            flush_pending();
            edit(item, values[next++]);
          }
          break;
      }
      ++k;
    }
    return true;
  }
};

}  // namespace

Layout::Layout(std::string_view text) : parsed_(std::make_unique<Parsed>()) {
  Parser(text, *parsed_).parse();
}

Layout::~Layout() = default;

void write(TextOut& out, const Layout& layout, std::span<const Value> values) {
  const Parsed& p = layout.parsed();
  if (!values.empty() && !p.has_data) {
    throw std::logic_error("values written through a layout without fields");
  }
  Writer w{out, p, values};
  std::size_t start = 0;
  // Past the end of the layout with values left, a new line begins at the reversion point; the
  // scale factor in force stays.
  while (w.run(start, p.items.size()) && w.next < values.size()) {
    if (!p.reversion_has_data) {
      throw std::logic_error("values left for a layout whose repeated part has no fields");
    }
    out.end_line();
    w.pending = 0;
    start = p.reversion;
  }
  if (!p.dollar) out.end_line();
}

}  // namespace torven
