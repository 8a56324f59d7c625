// Every text page at once (?pages), for a teacher to look over or print:
// the program draws each page of the edition as the course shows it, and
// the page lists them, each with its title and, for screen readers, its
// words.
import { byId, params } from './page_state.js';
import { wordsOfScreen } from './reader_text.js';

export const showingPages = params.has('pages');

// The list in place of the course's screen and its controls.
export function openTextPages() {
  byId('display').hidden = true;
  byId('controls').hidden = true;
  byId('text-pages').hidden = false;
}

export function addTextPage(id, title, rgba, text) {
  const figure = document.createElement('figure');
  figure.id = id;
  const picture = document.createElement('canvas');
  picture.width = 640;
  picture.height = 350;
  picture.setAttribute('role', 'img');
  picture.setAttribute('aria-label', title);
  const context = picture.getContext('2d', { alpha: false });
  const image = context.createImageData(640, 350);
  image.data.set(rgba);
  context.putImageData(image, 0, 0);
  const caption = document.createElement('figcaption');
  caption.textContent = `${id}: ${title}`;
  const words = document.createElement('div');
  words.className = 'for-readers';
  words.textContent = wordsOfScreen(text);
  figure.append(picture, caption, words);
  byId('text-pages').append(figure);
}
