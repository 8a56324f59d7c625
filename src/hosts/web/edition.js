// The edition the page shows, and the page's own words in each: the
// language the address asks for (?lang=), else the one the student chose
// on the page before (remembered), else the first of the browser's
// languages the course is written in, else English. The program is told
// the edition at the start and shows its pages and words; the page shows
// these. Choosing another language reloads the page in it.
import { byId, params } from './page_state.js';
import { showingPages } from './text_pages.js';

const CHOSEN = 'trigcourse.edition';

// Every text of the page: its controls, their labels, the start overlay, the
// help line and the messages at the end. "{}" is what the program said.
const PAGE_WORDS = {
  en: {
    title: 'trigcourse: an interactive course in plane trigonometry',
    heading: 'trigcourse: plane trigonometry',
    screen: "The course's screen: type here. F6 goes to the buttons and back.",
    start: 'Start the course',
    orKey: 'or press a key',
    silent: 'without the title music',
    typing: 'Type here',
    buttons: "The course's keys",
    next: 'Next', back: 'Back', menu: 'Menu', keyboard: 'Keyboard', fullscreen: 'Full screen', sound: 'Sound off',
    language: 'Language',
    help: 'Any key: next page. Ctrl: main menu. Alt: back one page. At the menu: the letter of your choice. '
      + "F6: from the course's screen to these buttons and back. F8: sound off and on. F11: full screen.",
    pages: 'Every text page',
    ended: 'The course has ended. Reload the page to start again.',
    stopped: 'The course stopped: {}',
  },
  es: {
    title: 'trigcourse: un curso interactivo de trigonometría plana',
    heading: 'trigcourse: trigonometría plana',
    screen: 'La pantalla del curso: escriba aquí. F6 lleva a los botones y vuelve.',
    start: 'Empezar el curso',
    orKey: 'o pulse una tecla',
    silent: 'sin la música del título',
    typing: 'Escriba aquí',
    buttons: 'Las teclas del curso',
    next: 'Siguiente', back: 'Atrás', menu: 'Menú', keyboard: 'Teclado', fullscreen: 'Pantalla completa',
    sound: 'Sin sonido',
    language: 'Idioma',
    help: 'Cualquier tecla: página siguiente. Ctrl: menú principal. Alt: una página atrás. En el menú: la letra '
      + 'de su elección. F6: de la pantalla del curso a estos botones y de vuelta. F8: quitar y poner el sonido. '
      + 'F11: pantalla completa.',
    pages: 'Todas las páginas de texto',
    ended: 'El curso ha terminado. Recargue la página para empezar de nuevo.',
    stopped: 'El curso se ha detenido: {}',
  },
  fr: {
    title: 'trigcourse\u00a0: un cours interactif de trigonométrie plane',
    heading: 'trigcourse\u00a0: trigonométrie plane',
    screen: 'L\u2019écran du cours\u00a0: tapez ici. F6 mène aux boutons et en revient.',
    start: 'Commencer le cours',
    orKey: 'ou appuyez sur une touche',
    silent: 'sans la musique du titre',
    typing: 'Tapez ici',
    buttons: 'Les touches du cours',
    next: 'Suivant', back: 'Retour', menu: 'Menu', keyboard: 'Clavier', fullscreen: 'Plein écran', sound: 'Son coupé',
    language: 'Langue',
    help: 'Une touche\u00a0: page suivante. Ctrl\u00a0: menu principal. Alt\u00a0: une page en arrière. Au menu\u00a0: '
      + 'la lettre de votre choix. F6\u00a0: de l\u2019écran du cours à ces boutons et retour. F8\u00a0: couper et '
      + 'remettre le son. F11\u00a0: plein écran.',
    pages: 'Toutes les pages de texte',
    ended: 'Le cours est terminé. Rechargez la page pour recommencer.',
    stopped: 'Le cours s\u2019est arrêté\u00a0: {}',
  },
  de: {
    title: 'trigcourse: ein interaktiver Kurs in ebener Trigonometrie',
    heading: 'trigcourse: ebene Trigonometrie',
    screen: 'Der Bildschirm des Kurses: hier tippen. F6 führt zu den Schaltflächen und zurück.',
    start: 'Kurs starten',
    orKey: 'oder eine Taste drücken',
    silent: 'ohne die Titelmusik',
    typing: 'Hier tippen',
    buttons: 'Die Tasten des Kurses',
    next: 'Weiter', back: 'Zurück', menu: 'Menü', keyboard: 'Tastatur', fullscreen: 'Vollbild', sound: 'Ton aus',
    language: 'Sprache',
    help: 'Eine beliebige Taste: nächste Seite. Strg: Hauptmenü. Alt: eine Seite zurück. Im Menü: der Buchstabe '
      + 'Ihrer Wahl. F6: vom Bildschirm des Kurses zu diesen Schaltflächen und zurück. F8: Ton aus und an. '
      + 'F11: Vollbild.',
    pages: 'Alle Textseiten',
    ended: 'Der Kurs ist zu Ende. Laden Sie die Seite neu, um wieder zu beginnen.',
    stopped: 'Der Kurs wurde angehalten: {}',
  },
};
export const PAGE_EDITIONS = Object.keys(PAGE_WORDS);

// The edition a language tag names ("fr-CA" the French one), or null.
function editionOfTag(tag) {
  const language = String(tag || '').toLowerCase().split(/[-_]/)[0];
  return PAGE_EDITIONS.includes(language) ? language : null;
}

function rememberedEdition() {
  try { return localStorage.getItem(CHOSEN); } catch (e) { return null; }
}

// The edition this visit shows, among those the program holds.
export function chooseEdition(held = PAGE_EDITIONS) {
  const wanted = [params.get('lang'), rememberedEdition(), ...(navigator.languages || [navigator.language])]
    .map(editionOfTag).filter((e) => e && held.includes(e));
  return wanted.length ? wanted[0] : 'en';
}

let shownEdition = 'en';
export const edition = () => shownEdition;

// A text of the shown edition, with "{}" filled.
export const pageWord = (key, value = '') => PAGE_WORDS[shownEdition][key].replace('{}', value);

// Writes the edition's words into the page: each element's data-words text,
// data-words-label aria-label, the title and the document's language.
export function showEdition(code) {
  shownEdition = code;
  document.documentElement.lang = code;
  document.title = pageWord(showingPages ? 'pages' : 'title');
  for (const el of document.querySelectorAll('[data-words]')) el.textContent = pageWord(el.dataset.words);
  for (const el of document.querySelectorAll('[data-words-label]')) el.setAttribute('aria-label', pageWord(el.dataset.wordsLabel));
  for (const other of PAGE_EDITIONS) byId('lang-' + other).setAttribute('aria-pressed', String(other === code));
  byId('pages-link').href = `?pages&lang=${code}`;
}

// The language choice, a button an edition: only those the program holds
// are offered. A choice is remembered and the page opens again in it (an
// address's ?lang= follows the choice, or it would overrule it): a choice
// is made by pressing a button, never by moving along them.
export function offerEditions(held) {
  for (const code of PAGE_EDITIONS) {
    const button = byId('lang-' + code);
    button.hidden = !held.includes(code);
    button.setAttribute('aria-pressed', String(code === shownEdition));
    button.addEventListener('click', () => {
      if (code === shownEdition) return;
      try { localStorage.setItem(CHOSEN, code); } catch (e) { /* a page without storage forgets */ }
      if (params.has('lang')) {
        params.set('lang', code);
        location.search = params.toString();
      } else {
        location.reload();
      }
    });
  }
}
