#include "engine/text_fit.hpp"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

/// Where a UTF-8 character starts: never in the middle of one (continuation bytes are 10xxxxxx).
bool startsCharacter(std::string_view s, size_t at) {
  return at == 0 || at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80;
}

size_t nextCharacter(std::string_view s, size_t at) {
  do ++at;
  while (!startsCharacter(s, at));
  return at;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

using Paragraphs = std::vector<std::vector<std::string_view>>;

/// The paragraphs (split at line breaks) as lists of words (split at runs of spaces).
Paragraphs wordsOf(std::string_view text) {
  Paragraphs paragraphs(1);
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      paragraphs.emplace_back();
      ++i;
    } else if (isSpace(text[i])) {
      ++i;
    } else {
      size_t end = i;
      while (end < text.size() && text[end] != '\n' && !isSpace(text[end])) ++end;
      paragraphs.back().push_back(text.substr(i, end - i));
      i = end;
    }
  }
  return paragraphs;
}

/// A word too wide for a line cut between its characters into as few pieces as fit, as even as they can
/// be (so that no lone letter is left over at the end); none when one character alone is too wide.
template <class Fits>
std::vector<std::string_view> brokenWord(std::string_view word, const Fits& fits) {
  std::vector<size_t> starts;  // of each character
  for (size_t i = 0; i < word.size(); i = nextCharacter(word, i)) starts.push_back(i);
  starts.push_back(word.size());
  size_t characters = starts.size() - 1;
  // Greedy first: the longest head that fits, again and again. A head's width grows with its length.
  std::vector<std::string_view> greedy;
  for (size_t from = 0; from < characters;) {
    size_t lo = from + 1, hi = characters, best = from;
    while (lo <= hi) {
      size_t mid = (lo + hi) / 2;
      if (fits(word.substr(starts[from], starts[mid] - starts[from]))) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    if (best == from) return {};
    greedy.push_back(word.substr(starts[from], starts[best] - starts[from]));
    from = best;
  }
  // The same number of pieces, their characters shared out evenly.
  size_t count = greedy.size();
  std::vector<std::string_view> even;
  for (size_t k = 0, from = 0; k < count; ++k) {
    size_t to = from + characters / count + (k < characters % count ? 1 : 0);
    even.push_back(word.substr(starts[from], starts[to] - starts[from]));
    if (!fits(even.back())) return greedy;
    from = to;
  }
  return even;
}

/// The lines of the text at one size, or none when some line would be wider than `boxW` (a word too
/// wide is broken between characters only when `breakWords`).
std::optional<std::vector<std::string>> layOut(const Paragraphs& paragraphs, float boxW, int pixels,
                                              bool breakWords, const TextMetrics& m) {
  std::vector<std::string> lines;
  auto fitsLine = [&](std::string_view s) { return m.width(s, pixels) <= boxW; };
  for (const auto& words : paragraphs) {
    std::string line;
    for (std::string_view word : words) {
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (fitsLine(candidate)) {
        line = std::move(candidate);
        continue;
      }
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      if (!fitsLine(word)) {
        if (!breakWords) return std::nullopt;
        auto pieces = brokenWord(word, fitsLine);
        if (pieces.empty()) return std::nullopt;  // not even one character fits across
        lines.insert(lines.end(), pieces.begin(), pieces.end() - 1);
        word = pieces.back();
      }
      line = std::string(word);
    }
    lines.push_back(std::move(line));
  }
  // Blank lines at either end take room without showing anything.
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); });
  lines.erase(lines.begin(), first);
  return lines;
}

float blockHeight(size_t lineCount, int pixels, const TextMetrics& m) {
  if (lineCount == 0) return 0;
  return m.lineSkip(pixels) * float(lineCount - 1) + m.lineHeight(pixels);
}

/// The largest size in [low, high] at which `tryAt` gives a layout, searched by halving (a smaller
/// font never needs more room); every size returned was tried and fits.
std::optional<FittedText> largestFitting(int low, int high, const std::function<std::optional<FittedText>(int)>& tryAt) {
  std::optional<FittedText> best;
  while (low <= high) {
    int mid = low + (high - low + 1) / 2;
    if (auto f = tryAt(mid)) {
      best = std::move(f);
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return best;
}

std::string shortened(std::string_view text) {
  if (text.size() <= kMaxFittedBytes) return std::string(text);
  size_t cut = kMaxFittedBytes;
  while (cut > 0 && !startsCharacter(text, cut)) --cut;
  return std::string(text.substr(0, cut)) + "\xE2\x80\xA6";  // "…"
}

}  // namespace

FittedText fitText(std::string_view text, float boxW, float boxH, int maxPixels, int readablePixels,
                   const TextMetrics& metrics) {
  std::string kept = shortened(text);
  Paragraphs paragraphs = wordsOf(kept);
  maxPixels = std::max(1, maxPixels);
  readablePixels = std::clamp(readablePixels, 1, maxPixels);

  auto attempt = [&](bool breakWords) {
    return [&, breakWords](int pixels) -> std::optional<FittedText> {
      auto lines = layOut(paragraphs, boxW, pixels, breakWords, metrics);
      if (!lines) return std::nullopt;
      float h = blockHeight(lines->size(), pixels, metrics);
      if (h > boxH) return std::nullopt;
      FittedText f;
      f.pixels = pixels;
      f.height = h;
      f.lines = std::move(*lines);
      return f;
    };
  };

  if (auto f = largestFitting(readablePixels, maxPixels, attempt(false))) return *f;
  if (auto f = largestFitting(1, maxPixels, attempt(true))) return *f;

  // Nothing fits even at one pixel: one character a line, to be clipped by the caller.
  FittedText f;
  f.pixels = 1;
  f.fits = false;
  for (const auto& words : paragraphs)
    for (std::string_view word : words)
      for (size_t i = 0; i < word.size(); i = nextCharacter(word, i))
        f.lines.emplace_back(word.substr(i, nextCharacter(word, i) - i));
  f.height = blockHeight(f.lines.size(), 1, metrics);
  return f;
}
