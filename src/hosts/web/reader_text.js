// What a screen reader gets: the words of the screen, not its frame. Box
// lines, blocks, shading, arrowheads and the cells of a figure (which the
// screen's text shows as a middle dot) are left out; each row's pieces of
// text come in reading order, one line each; each new page is announced once.
import { byId } from './page_state.js';

const NOT_WORDS = /[\u2500-\u25FF\u00B7\u2219]/gu;
// Pieces of a row stand apart by three blanks or more (two stand inside a
// line such as "A.  REVIEW").
const BETWEEN_PIECES = / {3,}/;

// A title spaced out letter by letter ("P L A N E   T R I G ...") is read
// as its words.
const SPACED_OUT = /^\p{Lu}( \p{Lu})+$/u;

export function wordsOfScreen(screenText) {
  const lines = [];
  for (const row of screenText.split('\n')) {
    const pieces = row.replace(NOT_WORDS, ' ').split(BETWEEN_PIECES).map((p) => p.trim()).filter(Boolean);
    if (pieces.length && pieces.every((p) => SPACED_OUT.test(p))) {
      lines.push(pieces.map((p) => p.replaceAll(' ', '')).join(' '));
    } else {
      lines.push(...pieces);
    }
  }
  return lines.join('\n');
}

let announced = null;

// Hands the page's words to the live region when they are new.
export function announceScreen(screenText) {
  const words = wordsOfScreen(screenText);
  if (words === announced) return;
  announced = words;
  byId('screen-text').textContent = words;
}
